-- A 1280 x 800 window that does not wait for the display, like plotstead-sprites.
function love.conf(t)
  t.window.width = 1280
  t.window.height = 800
  t.window.vsync = 0
  t.window.title = "love-sprites"
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
end
