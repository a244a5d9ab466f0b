#pragma once
// The program's application object, the one place where every event of the toolkit enters our
// code. A failure that escapes a slot or an event handler is caught there, reported as any failure
// of the program is (ErrorReport, named after the window and the object the event was meant for),
// and the program goes on: an exception unwinding through the toolkit would end the program at once
// and lose every editor the user had open.
//
// The program, strukton and the test programs with windows all run on it.
#include "shell/ErrorReport.h"

#include <QApplication>
#include <QString>

namespace shell {

class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Reports a failure met while an event was delivered at `place`; always on the application's
    // own thread (a failure of another thread's object is handed over to it).
    virtual void reportFailure(const ErrInfo &error, const QString &place);
};

// Where an event failed, as the report names it: the caption of the window holding the object (a
// window of its own or a child of the main window's area), a colon and the object's name, its class
// when it has none.
QString eventPlace(const QObject *receiver);

} // namespace shell
