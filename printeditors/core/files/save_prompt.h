#pragma once

#include <functional>

class QWidget;
class TEditorPage;

// The save prompt of an editor: true when the caller may go on and the changes are either saved
// or given up. Save writes the layout (to its file, or through the save-as dialog) and leaves the
// page modified when it fails or is cancelled, which keeps the window and the layout.
bool QuerySaveChanges(TEditorPage& page, QWidget* owner, const std::function<void()>& save);
