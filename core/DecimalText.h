#ifndef TARNEL_CORE_DECIMALTEXT_H
#define TARNEL_CORE_DECIMALTEXT_H

// The 'g' text of a floating-point number, character for character the text
// of QString::number(v, 'g', digits), made without a QString: the number
// rounded to that many significant digits (a number halfway between two
// rounds away from zero), trailing zeros dropped, in the exponent form (the
// letter e, a sign and at least two digits) when the decimal exponent is
// below -4 or at least the number of digits; "0" for either zero, "nan" and
// "inf" or "-inf".
namespace DecimalText {

// The longest text, in characters.
const int MaxSize = 32;

// Writes the text of v with 1 to 17 significant digits into out, which has
// room for MaxSize characters; gives its length.
int Write(double v, int digits, char* out);

} // namespace DecimalText

#endif
