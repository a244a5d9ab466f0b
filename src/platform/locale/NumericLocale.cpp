/*
 * Switches number formatting to "C" for the whole process or, while an object lives, for one
 * thread.
 */
#include "platform/locale/NumericLocale.h"

#include <clocale>

namespace loc {

void keepCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

CNumbersHere::CNumbersHere()
    : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
      m_previous(m_c ? uselocale(m_c) : static_cast<locale_t>(nullptr))
{
}

CNumbersHere::~CNumbersHere()
{
    if (!m_c)
        return;
    // The thread must stop using m_c before it is freed.
    uselocale(m_previous);
    freelocale(m_c);
}

} // namespace loc
