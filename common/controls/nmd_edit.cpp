#include "common/controls/nmd_edit.h"

#include "base/cp932_codec.h"

#include <algorithm>

namespace {

// The edit counts positions in characters; callers count CP932 bytes.
int charsToBytes(const QString& text, int start, int count) {
    return static_cast<int>(ansiByteLength(text.mid(start, count)));
}

// Count bytes from character start on, as characters: each double-byte character met counts
// once. A count past the end of the text is limited to what remains.
int bytesToChars(const QString& text, int start, int count) {
    const AnsiString ansi = toAnsi(text);
    const int from = charsToBytes(text, 0, start);
    count = std::min(count, static_cast<int>(ansi.size()) - from);
    if (count <= 0)
        return 0;
    int leadBytes = 0;
    for (int pos = from; pos < from + count; ++pos) {
        if (isCp932LeadByte(ansi.byteAt(static_cast<std::size_t>(pos)))) {
            ++leadBytes;
            ++pos;
        }
    }
    return count - leadBytes;
}

} // namespace

TNMDEdit::TNMDEdit(QWidget* parent)
    : ReadingCaptureControl(parent, LongestEditReading, AssociateLength::Bytes) {}

int TNMDEdit::XPSelStart() const {
    return charsToBytes(text(), 0, selectionStartOf(*this));
}

void TNMDEdit::SetXPSelStart(int bytes) {
    setCursorPosition(bytesToChars(text(), 0, bytes));
}

int TNMDEdit::XPSelLength() const {
    return charsToBytes(text(), selectionStartOf(*this), selectionLength());
}

void TNMDEdit::SetXPSelLength(int bytes) {
    const int start = selectionStartOf(*this);
    setSelection(start, bytesToChars(text(), start, bytes));
}
