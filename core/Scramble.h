#pragma once

#include <QString>
#include <optional>

// The scrambled text format of the stored password and the page-header texts: each character becomes
// the decimal number (2 × its Windows-1256 code)² followed by one blank ("abc" -> "37636 38416 39204 ").
// There is no key; it only keeps the texts from being read at a glance.
//
// Characters the code page lacks are written by their Unicode code point instead, so that no text is
// altered by a round trip: (2 × point)² for points from 256 up, which lies above every code-page number,
// and (2 × point + 1)², an odd square no code-page character gives, for the few points below 256.
namespace core
{

// The number of the first character of c followed by one blank; "" for an empty c.
QString CodeChar(const QString& c);
QString CodeText(const QString& text);
// The character a number stands for; "" for a number that stands for none.
QString DeCodeChar(qint64 n);
// Blanks at either end and empty pieces between blanks are ignored; a piece that is no number reads as 0.
// A text holding a number beyond a double's range was never written by CodeText: it reads as "".
QString DeCodeText(const QString& text);
// As DeCodeText, but such a text gives nothing, so that it can match nothing.
std::optional<QString> tryDeCodeText(const QString& text);

} // namespace core
