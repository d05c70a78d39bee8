#pragma once

class QListWidget;

// The row of the list's selected entry, -1 when none is selected. Handlers of a changed
// selection read it rather than the current row: while a key moves the highlight, the selection
// has moved before the current row follows.
int selectedRow(const QListWidget& list);
