// Every test program runs where the users run: under the Polish locale and time zone, whatever the
// caller's (VENDRO_TEST_LANG and VENDRO_TEST_TZ name others, to compare), with no LC_* of the caller's
// over them, and takes that locale for the C library as the program's application object does. So a
// number the program writes or reads through the C library's locale (a decimal comma there) fails a
// test instead of passing unseen; only the program's start sets the numbers back to "C", and a test of
// that starts it. Children the tests start inherit the same; outside readers are run under C.
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <initializer_list>

namespace {

const char *setting(const char *name, const char *otherwise)
{
    const char *value = std::getenv(name);
    return value && *value ? value : otherwise;
}

// Before main(): before anything of the program reads its locale or time zone.
[[maybe_unused]] const bool placed = [] {
    for (const char *variable :
         {"LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(variable);
    setenv("LANG", setting("VENDRO_TEST_LANG", "pl_PL.UTF-8"), 1);
    setenv("TZ", setting("VENDRO_TEST_TZ", "Europe/Warsaw"), 1);
    tzset();
    std::setlocale(LC_ALL, "");
    return true;
}();

} // namespace
