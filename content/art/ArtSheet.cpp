/*
 * Packs frames into texture sheets and writes them out. PackFrames tries power-of-two row widths
 * up to 2048, measures each one with a dry run of Shelf, and keeps the width whose padded texture
 * is smallest. It then lays the frames out for real and paints them onto a surface sized to what
 * they use. Output writes each sheet as a DDS under its root, writes each segment table name only
 * once, and keeps a scaled thumbnail of every saved sheet for the gallery.
 */
#include "ArtSheet.h"

#include <algorithm>
#include <stdexcept>

namespace art {

namespace {

// Returns the smallest power of two that is at least v, and never less than 4. For example, 100
// gives 128 and 3 gives 4.
int NextPow2(int v) {
  int p = 4;
  while (p < v) p *= 2;
  return p;
}

// Lays frames left to right in rows no wider than Width; returns the used height.
int Shelf(const std::vector<Surface>& frames, int width, int gap, std::vector<Segment>* out) {
  int x = 0, y = 0, rowHeight = 0;
  for (const Surface& f : frames) {
    const int w = Width(f), h = Height(f);
    // A row breaks only when it already holds a frame. A frame wider than width still gets a row
    // of its own instead of being pushed down forever.
    if (x > 0 && x + w > width) {
      x = 0;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    if (out) out->push_back({x, y, w, h});
    x += w + gap;
    rowHeight = std::max(rowHeight, h);
  }
  // With no frames this returns 0.
  return y + rowHeight;
}

}  // namespace

Sheet PackFrames(const std::string& name, std::vector<Surface> frames, int gap) {
  int widest = 4;
  for (const Surface& f : frames) widest = std::max(widest, Width(f));
  int bestWidth = 0, bestSide = 0;
  long bestArea = 0;
  // If widest is 100, the widths tried are 128, 256 and so on up to 2048. A frame wider than 2048
  // makes the loop run zero times, which ends in the throw below.
  for (int w = NextPow2(widest); w <= 2048; w *= 2) {
    const int h = Shelf(frames, w, gap, nullptr);
    if (h > 2048) continue;
    const long area = static_cast<long>(w) * NextPow2(h);
    const int side = std::max(w, NextPow2(h));
    // When two widths give equal area, the one whose longer side is smaller wins.
    if (bestWidth == 0 || area < bestArea || (area == bestArea && side < bestSide))
      bestWidth = w, bestArea = area, bestSide = side;
  }
  if (bestWidth == 0) throw std::runtime_error("Frames of " + name + " do not fit 2048 x 2048");

  Sheet sheet;
  sheet.name = name;
  Shelf(frames, bestWidth, gap, &sheet.segments);
  // The image covers only the used extent, with a 4 by 4 minimum. It is not padded to a power of
  // two.
  int usedW = 4, usedH = 4;
  for (const Segment& s : sheet.segments)
    usedW = std::max(usedW, s.x + s.w), usedH = std::max(usedH, s.y + s.h);
  sheet.image = NewSurface(usedW, usedH);
  Context cr = NewContext(sheet.image);
  // Segment i comes from frame i, because Shelf pushed them in the same order.
  for (size_t i = 0; i < frames.size(); ++i) {
    cairo_set_source_surface(cr.get(), frames[i].get(), sheet.segments[i].x, sheet.segments[i].y);
    cairo_paint(cr.get());
  }
  cairo_surface_flush(sheet.image.get());
  return sheet;
}

Sheet SinglePicture(const std::string& name, Surface image) {
  Sheet sheet;
  sheet.name = name;
  sheet.image = std::move(image);
  return sheet;
}

Output::Output(const std::string& root) : root_(root) {
  // A root that is not empty gets a trailing slash. An empty root stays empty, so paths stay
  // relative.
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

std::string Output::Folder(const std::string& sub) const {
  const std::string folder = root_ + sub + "/";
  MakeFolders(folder);
  return folder;
}

void Output::SaveDds(const std::string& path, const Sheet& sheet) {
  WriteBytes(path, EncodeDds(ToStraight(sheet.image)));
  AddToGallery(sheet);
}

void Output::SaveTexture(const Sheet& sheet, const std::string& table) {
  const std::string folder = Folder("Textures");
  SaveDds(folder + sheet.name + ".dds", sheet);
  if (sheet.segments.empty()) return;
  const std::string tableName = table.empty() ? sheet.name : table;
  const std::string content = EncodeTsg(sheet.segments, sheet.characters);
  // Sheets may share a table name only when they encode identical content. The first of them
  // writes the .tsg file, and a later one that differs throws.
  for (const auto& [known, text] : tables_)
    if (known == tableName) {
      if (text != content) throw std::runtime_error(sheet.name + " does not fit " + tableName);
      return;
    }
  tables_.emplace_back(tableName, content);
  WriteText(folder + tableName + ".tsg", content);
}

void Output::AddToGallery(const Sheet& sheet) {
  const int w = Width(sheet.image), h = Height(sheet.image);
  // The thumbnail never grows and fits within 640 by 400. For example, 1300 by 820 gives a scale
  // of about 0.488, which makes a thumbnail of 634 by 400.
  const double scale = std::min({1.0, 640.0 / w, 400.0 / h});
  Entry e{sheet.name, NewSurface(std::max(1, static_cast<int>(w * scale)),
                                 std::max(1, static_cast<int>(h * scale))),
          scale, sheet.segments};
  Context cr = NewContext(e.thumb);
  cairo_scale(cr.get(), scale, scale);
  cairo_set_source_surface(cr.get(), sheet.image.get(), 0, 0);
  cairo_paint(cr.get());
  gallery_.push_back(std::move(e));
}

}  // namespace art
