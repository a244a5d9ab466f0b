#pragma once
// The C library's number functions follow the process's numeric locale, which the application object
// takes from the user's desktop: on a Polish one the decimal comma, so that a number the program or a
// library writes or reads with a point is cut at it. The program's own numbers never pass through
// them; what users see is formatted by the program's Polish rules.
#include <locale.h>

namespace loc {

// Sets the process's numeric locale to "C": what every program of ours does right after its
// application object is made. The rest of the user's locale (texts, collation of the C library) stays.
void keepCNumbers();

// For the life of the object the calling thread's numeric locale is "C", whatever the process's: for a
// library that writes its numbers through the C library's formatting (the workbook writer).
class CNumbersHere {
public:
    CNumbersHere();
    ~CNumbersHere();
    CNumbersHere(const CNumbersHere &) = delete;
    CNumbersHere &operator=(const CNumbersHere &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

} // namespace loc
