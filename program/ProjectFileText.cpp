/*
 * Decides how the XML readers would decode a project file's bytes and fills a ProjectFileText with
 * the code units after any byte order mark. UTF-32 prefixes are refused; a UTF-16 mark or a
 * leading '<' paired with a zero byte gives UTF-16, anything else UTF-8.
 */
#include "program/ProjectFileText.h"

#include <initializer_list>

bool ProjectFileText::Of(const QByteArray& bytes, ProjectFileText& text)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const int size = bytes.size();
    auto startsWith = [data, size](std::initializer_list<uchar> prefix) {
        int i = 0;
        for (const uchar byte : prefix) {
            if (i >= size || data[i++] != byte)
                return false;
        }
        return true;
    };
    // UTF-32 is tested first because its prefixes begin with the UTF-16 ones: FF FE 00 00 would
    // otherwise pass as UTF-16 little-endian.
    if (startsWith({ 0, 0, 0xFE, 0xFF }) || startsWith({ 0xFF, 0xFE, 0, 0 }) || startsWith({ '<', 0, 0, 0 })
        || startsWith({ 0, 0, 0, '<' }))
        return false;
    text = ProjectFileText();
    if (startsWith({ 0xEF, 0xBB, 0xBF })) {
        text.skipped = 3;
    } else if (startsWith({ 0xFE, 0xFF }) || startsWith({ 0xFF, 0xFE })) {
        text.skipped = 2;
        text.encoding = Utf16;
        text.bigEndian = data[0] == 0xFE;
    } else if (startsWith({ '<', 0 }) || startsWith({ 0, '<' })) {
        text.encoding = data[0] == 0 ? Utf16BigEndian : Utf16LittleEndian;
        text.bigEndian = data[0] == 0;
    }
    text.data = data + text.skipped;
    text.wide = text.encoding != Utf8;
    // An odd last byte of UTF-16 is left out: 9 bytes with a 2-byte mark give (9 - 2) / 2 = 3
    // units.
    text.count = text.wide ? (size - text.skipped) / 2 : size - text.skipped;
    return true;
}
