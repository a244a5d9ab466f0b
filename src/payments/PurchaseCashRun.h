#pragma once
// "Wystaw KW do wszystkich dokumentów zakupu": the cash documents of every purchase document of the
// current purchase register whose payment form is settled automatically, in one run.
#include <QtGlobal>

namespace payments {

// The command. Each document's cash document is written in a transaction of its own: what is done
// stays when a later document fails or the user stops.
void WystawKWZakupy();

// Whether payments of the form have no due date ("BezTerminu"); autoSettle gets the form's
// "AutoRozlicz". A key of 0 or less, or one without a form, gives false and leaves autoSettle alone.
bool OdczytBezTer(qint32 indfpl, bool &autoSettle);

} // namespace payments
