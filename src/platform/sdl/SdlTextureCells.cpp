#include "platform/sdl/SdlTextureCells.h"

#include <algorithm>
#include <cmath>

namespace {

// Exact at both ends, so that the pieces' outer edges are the quad's own.
float Lerp(float A, float B, float T) {
  if (T == 0) return A;
  if (T == 1) return B;
  return A + T * (B - A);
}

// Where texel coordinate Texel lies along the quad, from the texel coordinates of its ends.
float Along(float Texel, float Start, float End) {
  return (Texel - Start) / (End - Start);
}

struct TQuadFrame {
  const SDL_Vertex* Corners;
  void AddPiece(float S0, float S1, float T0, float T1, std::vector<SDL_Vertex>& Vertices,
                std::vector<int>& Indices) const {
    const SDL_Vertex& A = Corners[0];
    const SDL_Vertex& B = Corners[1];
    const SDL_Vertex& C = Corners[2];
    const int Base = int(Vertices.size());
    for (const float T : {T0, T1})
      for (const float S : {S0, S1})
        Vertices.push_back(SDL_Vertex{
            {Lerp(A.position.x, B.position.x, S), Lerp(A.position.y, C.position.y, T)},
            A.color,
            {Lerp(A.tex_coord.x, B.tex_coord.x, S), Lerp(A.tex_coord.y, C.tex_coord.y, T)}});
    for (const int I : {0, 1, 2, 2, 1, 3}) Indices.push_back(Base + I);
  }
};

bool FollowsAxes(const SDL_Vertex C[4]) {
  return C[1].position.y == C[0].position.y && C[2].position.x == C[0].position.x &&
         C[3].position.x == C[1].position.x && C[3].position.y == C[2].position.y &&
         C[1].tex_coord.y == C[0].tex_coord.y && C[2].tex_coord.x == C[0].tex_coord.x &&
         C[3].tex_coord.x == C[1].tex_coord.x && C[3].tex_coord.y == C[2].tex_coord.y;
}

// Whether the span between two coordinates (in either order) reaches into [Low, Low + Size).
bool Reaches(float A, float B, float Low, float Size) {
  return std::max(A, B) > Low && std::min(A, B) < Low + Size;
}

// The cells a span of texel coordinates touches, as a first and last index.
void CellSpan(float Low, float High, int Count, int& First, int& Last) {
  First = std::clamp(int(std::floor(Low / TTextureCells::Size)), 0, Count - 1);
  Last = std::clamp(int(std::ceil(High / TTextureCells::Size)) - 1, First, Count - 1);
}

}  // namespace

void TTextureCells::Build(const uint32_t* Pixels, int NewWidth, int NewHeight) {
  Begin(NewWidth, NewHeight);
  AddRows(Pixels, 0, NewHeight);
  Finish();
}

// Each texel row notes, for each cell column (one texel beyond each side), whether any texel
// there shows something and whether any is less than opaque; a cell joins its rows' notes.
void TTextureCells::Begin(int NewWidth, int NewHeight) {
  Width = NewWidth;
  Height = NewHeight;
  Columns = (Width + Size - 1) / Size;
  Rows = (Height + Size - 1) / Size;
  Classes.clear();
  RowNotes.assign(size_t(Columns) * size_t(Height), 0);
}

void TTextureCells::AddRows(const uint32_t* Pixels, int FirstRow, int Count) {
  for (int Y = FirstRow; Y < FirstRow + Count && Y < Height; ++Y) {
    const uint32_t* Row = Pixels + size_t(Y - FirstRow) * size_t(Width);
    for (int Column = 0; Column < Columns; ++Column) {
      const int X0 = std::max(0, Column * Size - 1), X1 = std::min(Width, (Column + 1) * Size + 1);
      uint8_t Note = 0;
      for (int X = X0; X < X1; ++X) {
        const uint32_t Alpha = Row[X] >> 24;
        Note |= uint8_t((Alpha != 0 ? kShows : 0) | (Alpha != 255 ? kSeeThrough : 0));
      }
      RowNotes[size_t(Y) * size_t(Columns) + size_t(Column)] = Note;
    }
  }
}

void TTextureCells::Finish() {
  Classes.assign(size_t(Columns) * size_t(Rows), ccMixed);
  for (int Row = 0; Row < Rows; ++Row) {
    const int Y0 = std::max(0, Row * Size - 1), Y1 = std::min(Height, (Row + 1) * Size + 1);
    for (int Column = 0; Column < Columns; ++Column) {
      uint8_t Note = 0;
      for (int Y = Y0; Y < Y1; ++Y) Note |= RowNotes[size_t(Y) * size_t(Columns) + size_t(Column)];
      Classes[Row * Columns + Column] =
          !(Note & kShows) ? ccEmpty : !(Note & kSeeThrough) ? ccOpaque : ccMixed;
    }
  }
  std::vector<uint8_t>().swap(RowNotes);
}

void TQuadPieces::Clear() {
  OpaqueVertices.clear();
  MixedVertices.clear();
  OpaqueIndices.clear();
  MixedIndices.clear();
}

bool SplitQuad(const TTextureCells& Cells, const SDL_Vertex Corners[4], bool OpaqueAllowed,
               TQuadPieces& Pieces, const SDL_FRect* Clip) {
  Pieces.Clear();
  if (Cells.Empty() || !FollowsAxes(Corners)) return false;
  // The quad's ends in texel coordinates: U across, V down; either may run backwards.
  const float U0 = Corners[0].tex_coord.x * Cells.Width, U1 = Corners[1].tex_coord.x * Cells.Width;
  const float V0 = Corners[0].tex_coord.y * Cells.Height,
              V1 = Corners[2].tex_coord.y * Cells.Height;
  if (U0 == U1 || V0 == V1) return false;
  const float ULow = std::min(U0, U1), UHigh = std::max(U0, U1);
  const float VLow = std::min(V0, V1), VHigh = std::max(V0, V1);
  int FirstColumn, LastColumn, FirstRow, LastRow;
  CellSpan(ULow, UHigh, Cells.Columns, FirstColumn, LastColumn);
  CellSpan(VLow, VHigh, Cells.Rows, FirstRow, LastRow);
  const TQuadFrame Frame{Corners};
  constexpr float Size = TTextureCells::Size;
  for (int Row = FirstRow; Row <= LastRow; ++Row) {
    // The outer pieces reach the quad's own ends, also where it shows more than the texture.
    const float T0 = Along(Row == FirstRow ? VLow : Row * Size, V0, V1);
    const float T1 = Along(Row == LastRow ? VHigh : (Row + 1) * Size, V0, V1);
    if (Clip && !Reaches(Lerp(Corners[0].position.y, Corners[2].position.y, T0),
                         Lerp(Corners[0].position.y, Corners[2].position.y, T1), Clip->y, Clip->h))
      continue;
    for (int Column = FirstColumn; Column <= LastColumn;) {
      const TCellClass Class = Cells.At(Column, Row);
      int End = Column;
      while (End < LastColumn && Cells.At(End + 1, Row) == Class) ++End;
      if (Class != ccEmpty) {
        const float S0 = Along(Column == FirstColumn ? ULow : Column * Size, U0, U1);
        const float S1 = Along(End == LastColumn ? UHigh : (End + 1) * Size, U0, U1);
        const bool Opaque = Class == ccOpaque && OpaqueAllowed;
        const bool Inside =
            !Clip || Reaches(Lerp(Corners[0].position.x, Corners[1].position.x, S0),
                             Lerp(Corners[0].position.x, Corners[1].position.x, S1), Clip->x, Clip->w);
        if (Inside)
          Frame.AddPiece(S0, S1, T0, T1, Opaque ? Pieces.OpaqueVertices : Pieces.MixedVertices,
                       Opaque ? Pieces.OpaqueIndices : Pieces.MixedIndices);
      }
      Column = End + 1;
    }
  }
  return true;
}
