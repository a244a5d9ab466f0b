#pragma once
// The purchase document editor's save as the purchase registers install it (dokZADOK::setSaver):
// the editor's controls gathered into a document and stored in one transaction, then the windows
// that show purchases refreshed and, when asked, the department told by e-mail.
#include "purchases/DocumentChecks.h"
#include "purchases/DocumentSave.h"
#include "purchases/Notice.h"

namespace purchases {

class dokZADOK;

// The editor's document, and what the editor knows of it.
PurchaseDocument documentOf(const dokZADOK &editor);
EditorState editorStateOf(const dokZADOK &editor);
NoticeValues noticeValuesOf(const dokZADOK &editor);

// Stores the editor's document; true when it was committed, the editor's Tag then holding the mode.
bool saveEditor(dokZADOK &editor, const FieldChecks &checked);

// Installs saveEditor as the editor's save.
void installSaver();

} // namespace purchases
