#include "dictionaries/sloSWDNI.h"

namespace dictionaries {

sloSWDNI::sloSWDNI(QWidget *parent) : DictionaryWindow(dictionary(), parent)
{
    load();
}

DictionaryDescription sloSWDNI::dictionary()
{
    DictionaryDescription d;
    d.windowName = QStringLiteral("sloSWDNI");
    d.caption = QStringLiteral("Terminy płatności");
    d.code = QStringLiteral("SWDNI");
    d.listSql = QStringLiteral("SELECT inddni, inddni & Chr(9) & nazwa FROM swdni ORDER BY inddni");
    d.keyKind = KeyKind::Number;
    // A number box: a key of whole days, 0 or more, up to what the field holds.
    d.keys = {{QStringLiteral("txtInddni"), QStringLiteral("Inddni"), QStringLiteral("Dni płatności"), BoxKind::Number,
               10, 0.0}};
    d.boxes = {{QStringLiteral("txtNazwa"), QStringLiteral("nazwa"), QStringLiteral("Nazwa terminu płatności"),
                BoxKind::Text, 30}};
    return d;
}

} // namespace dictionaries
