/*
 * Keeps the columns, rows and selection of a list view in its window record and repaints after
 * each change. A row may hold fewer cells than there are columns: writing a cell grows the row,
 * and reading a missing one gives an empty string. Code that walks a row must therefore check its
 * length.
 */
#include "platform/ui/list_view.h"

#include <algorithm>

#include "platform/ui/windows/control_access.h"

namespace rz::ui {
using detail::RecordPtr;

namespace {
RecordPtr view(Hwnd h) { return detail::control_of(h, WindowKind::kListView); }
}  // namespace

bool list_view_add_column(Hwnd h, int index, std::u16string_view heading, int width_px) {
  RecordPtr r = view(h);
  if (!r || index < 0 || width_px < 0) return false;
  // An index past the end appends, here and for rows.
  std::size_t at = std::min(static_cast<std::size_t>(index), r->columns.size());
  r->columns.insert(r->columns.begin() + static_cast<std::ptrdiff_t>(at), detail::Column{std::u16string(heading), width_px});
  for (auto& row : r->rows) {
    // Shifts the cells right of the new column so they stay under their headings. A row too short
    // to reach it is left alone, as its missing cells already read as empty.
    if (at <= row.size()) row.insert(row.begin() + static_cast<std::ptrdiff_t>(at), std::u16string());
  }
  detail::repaint(*r);
  return true;
}

int list_view_column_count(Hwnd h) {
  RecordPtr r = view(h);
  return r ? static_cast<int>(r->columns.size()) : -1;
}

int list_view_insert_row(Hwnd h, int index, std::u16string_view text) {
  RecordPtr r = view(h);
  if (!r || index < 0) return -1;
  std::size_t at = std::min(static_cast<std::size_t>(index), r->rows.size());
  // At least one cell, so that the text has a place even before any column is added.
  std::vector<std::u16string> row(std::max<std::size_t>(r->columns.size(), 1));
  row[0] = std::u16string(text);
  r->rows.insert(r->rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  // Keeps the same row selected when one is inserted at or above it.
  if (r->selection >= static_cast<int>(at)) ++r->selection;
  detail::repaint(*r);
  return static_cast<int>(at);
}

bool list_view_set_cell(Hwnd h, int row, int column, std::u16string_view text) {
  RecordPtr r = view(h);
  // Without columns, column 0 is still valid, matching the cell that list_view_insert_row creates.
  if (!r || row < 0 || row >= static_cast<int>(r->rows.size()) || column < 0 ||
      column >= std::max<int>(static_cast<int>(r->columns.size()), 1)) {
    return false;
  }
  auto& cells = r->rows[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= cells.size()) cells.resize(static_cast<std::size_t>(column) + 1);
  cells[static_cast<std::size_t>(column)] = std::u16string(text);
  detail::repaint(*r);
  return true;
}

bool list_view_cell(Hwnd h, int row, int column, std::u16string* out) {
  RecordPtr r = view(h);
  if (!r || !out || row < 0 || row >= static_cast<int>(r->rows.size()) || column < 0) return false;
  const auto& cells = r->rows[static_cast<std::size_t>(row)];
  // The limit is the larger of the row's cells and the column count, so a column the row has not
  // filled succeeds with an empty string, while one beyond both fails.
  if (static_cast<std::size_t>(column) >= std::max(cells.size(), r->columns.size())) return false;
  *out = static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : std::u16string();
  return true;
}

int list_view_row_count(Hwnd h) {
  RecordPtr r = view(h);
  return r ? static_cast<int>(r->rows.size()) : -1;
}

bool list_view_clear(Hwnd h) {
  RecordPtr r = view(h);
  if (!r) return false;
  r->rows.clear();
  r->selection = -1;
  r->top_row = 0;
  detail::repaint(*r);
  return true;
}

int list_view_selection(Hwnd h) {
  RecordPtr r = view(h);
  return r ? r->selection : -1;
}

}  // namespace rz::ui
