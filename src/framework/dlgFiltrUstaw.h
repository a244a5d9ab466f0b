#pragma once
// The filter choice dialog: lists the saved filters of one register window or picker (its target),
// applies the chosen one through the window's KarRefresh, opens the filter editor to create or
// change a filter, and deletes filters.
#include <QDialog>
#include <QPointer>

#include <functional>

class QPushButton;

namespace controls {
class OrvList;
}

namespace framework {

class dlgFiltrEdycja;

class dlgFiltrUstaw : public QDialog {
    Q_OBJECT
public:
    // Takes its target (an open picker in sight, else the active window) and lists its filters.
    explicit dlgFiltrUstaw(QWidget *owner = nullptr);

    QWidget *target() const { return m_target; }
    // Refills the list (the first filter chosen) and sets the buttons.
    void RefreshFiltr();

private:
    // Hands the chosen filter to the target; true when it was handed over.
    bool Zastosuj();
    void edytuj(const QString &opcja);
    void cmdUsun_Click();

    controls::OrvList *lstFiltr;
    QPushButton *cmdOK;
    QPushButton *cmdZastosuj;
    QPushButton *cmdAnuluj;
    QPushButton *cmdNowy;
    QPushButton *cmdPopraw;
    QPushButton *cmdUsun;
    QPointer<QWidget> m_target;
};

// How the editor is shown once prepared: modally by default. A test drives it instead and returns
// with it hidden; an empty function returns to the modal showing.
using FiltrEdycjaPresenter = std::function<void(dlgFiltrEdycja &editor)>;
void setFiltrEdycjaPresenter(FiltrEdycjaPresenter presenter);

// The main window's filter command: nothing while "&Filtr" is disabled, else the dialog, modal.
void FiltrCommand();

} // namespace framework
