-- love bench/love-sprites N SECONDS
-- Draws N moving 32 x 32 tinted, alpha-blended discs with a soft edge (the picture
-- plotstead-sprites draws) and prints the mean frame time, for the sprite ladder of the README.
local count, seconds = 100, 5
local sprites, disc = {}, nil
local frames, started = 0, nil

local function makeDisc()
  local data = love.image.newImageData(32, 32)
  data:mapPixel(function(x, y)
    local d = math.sqrt((x - 15.5) ^ 2 + (y - 15.5) ^ 2)
    return 1, 1, 1, math.min(1, math.max(0, 16 - d))
  end)
  return love.graphics.newImage(data)
end

function love.load(args)
  count = tonumber(args[1]) or count
  seconds = tonumber(args[2]) or seconds
  disc = makeDisc()
  love.math.setRandomSeed(1)
  for i = 1, count do
    sprites[i] = {
      x = love.math.random() * (1280 - 32), y = love.math.random() * (800 - 32),
      dx = love.math.random(-3, 3), dy = love.math.random(-3, 3),
      r = love.math.random(), g = love.math.random(), b = love.math.random(),
    }
  end
end

function love.update()
  for _, s in ipairs(sprites) do
    s.x, s.y = s.x + s.dx, s.y + s.dy
    if s.x < 0 or s.x > 1280 - 32 then s.dx = -s.dx end
    if s.y < 0 or s.y > 800 - 32 then s.dy = -s.dy end
  end
end

function love.draw()
  love.graphics.clear(0, 0, 0)
  for _, s in ipairs(sprites) do
    love.graphics.setColor(s.r, s.g, s.b, 0.8)
    love.graphics.draw(disc, s.x, s.y)
  end
  frames = frames + 1
  if frames == 10 then started = love.timer.getTime() end
  if started and love.timer.getTime() - started >= seconds then
    local elapsed = love.timer.getTime() - started
    local measured = frames - 10
    print(string.format("%d sprites, LOVE: %d frames in %.2f s, mean frame %.3f ms (%.1f fps)",
      count, measured, elapsed, elapsed * 1000 / measured, measured / elapsed))
    love.event.quit()
  end
end
