// Where the columns of a printed table stand across the page, from the widths their texts need:
// plain arithmetic in inches, free of fonts and devices, so that it is tested without a printer.
#pragma once

#include <vector>

namespace seismoterra {

// What a column needs across the page, inches, the space beside its texts included.
struct ColumnNeed {
  double Natural = 0;  // its heading and its widest cell each on one line
  double Minimum = 0;  // the narrowest it may become: its widest cell, or its widest heading word
};

struct ColumnSpan {
  double Left = 0;  // inches from the left paper edge
  double Width = 0;
  double Right() const { return Left + Width; }
};

struct ColumnLayout {
  std::vector<ColumnSpan> Spans;  // side by side from the left edge, one a column, in order
  // The columns' minimums together were wider than the room: the widest columns were narrowed
  // below their minimums, so that their longer cells are cut to fit.
  bool Cramped = false;
};

// Lays the columns side by side from left within room inches:
// - when their natural widths fit, the narrower columns are widened alike, up to spreadTo each,
//   while there is room (a column never becomes narrower than its natural width);
// - when they do not fit, every column is narrowed in proportion to its natural width, but no
//   further than its minimum, so that the table is exactly room wide;
// - when even the minimums do not fit, the widest columns are narrowed to one width, the
//   narrower ones keeping their minimums (Cramped): short texts such as numbers stay whole and
//   the long ones are cut.
// The columns never overlap and never reach past left + room.
ColumnLayout LayOutColumns(const std::vector<ColumnNeed>& columns, double left, double room,
                           double spreadTo);

}  // namespace seismoterra
