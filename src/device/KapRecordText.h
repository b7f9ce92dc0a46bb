// Text fields of the device records: fixed char arrays holding UTF-8 bytes,
// zero-terminated. The module reads and writes them only through these two
// functions, so that the records stay plain bytes whatever SDK fills them.
#pragma once

#include <QString>

#include <cstddef>

namespace KapRecordText {

// Copies the UTF-8 bytes of text into field: at most capacity-1 bytes, cut at
// a character boundary, zero-filling the rest of the field. A lone surrogate
// takes the three bytes UTF-8 gives its code unit, so fieldText gives it back.
void copyText(const QString& text, char* field, std::size_t capacity);
// The text of a zero-terminated field (at most capacity bytes are read): the
// reverse of copyText, a leading U+FEFF kept; bytes that are not UTF-8 read
// as U+FFFD.
QString fieldText(const char* field, std::size_t capacity);

}  // namespace KapRecordText
