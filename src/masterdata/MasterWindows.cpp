/*
 * Holds the wiring that registers and pickers have in common. A window makes its buttons with
 * makeBandButtons, builds its bar with productBands or symbolBands, joins the two with attachBands
 * and, for each database, calls openBands. The filter readers find the typed boxes by the names
 * given when the bar was built, so both places must use the same names.
 */
#include "masterdata/MasterWindows.h"

#include "connection/Rights.h"
#include "framework/RegisterWindowBase.h"
#include "platform/controls/ListControls.h"
#include "platform/controls/Named.h"
#include "shell/ErrorReport.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace masterdata {

FilterBands *productBands(QWidget *window, const QString &barName, const QStringList &labels,
                          const QList<QPushButton *> &buttons)
{
    // labels.value() gives an empty caption when the list is too short, where an index would run
    // past its end.
    return new FilterBands(window, barName,
                           {{QStringLiteral("cmbGrupa"), QStringLiteral("pboxGrupa"), labels.value(0)},
                            QStringLiteral("SELECT indgpr, nazwa FROM swgpr ORDER BY nazwa"),
                            QStringLiteral("SWGPR")},
                           {{QStringLiteral("txtSymbol"), QStringLiteral("pboxSymbol"), labels.value(1)},
                            {QStringLiteral("txtNazwa"), QStringLiteral("pboxNazwa"), labels.value(2)},
                            {QStringLiteral("txtNrkatal"), QStringLiteral("pboxNrkatal"), labels.value(3)}},
                           buttons);
}

ProductFilter productFilterOf(const FilterBands &bands)
{
    // The values are positional, so their order has to agree with the members of ProductFilter.
    return {bands.list->Value(), bands.list->Text(), bands.typed(QStringLiteral("txtSymbol")),
            bands.typed(QStringLiteral("txtNazwa")), bands.typed(QStringLiteral("txtNrkatal"))};
}

FilterBands *symbolBands(QWidget *window, const QString &barName, const QString &listName, const QString &symbolBox,
                         const QStringList &labels, const QList<QPushButton *> &buttons)
{
    // indksp is selected twice, filling both the key's place and that of the listed text, which
    // productBands fills with indgpr and nazwa.
    return new FilterBands(window, barName,
                           {{listName, QStringLiteral("pboxGrupa"), labels.value(0)},
                            QStringLiteral("SELECT indksp, indksp FROM swksp ORDER BY indksp"),
                            QStringLiteral("SWKSP")},
                           {{symbolBox, QStringLiteral("pboxSymbol"), labels.value(1)},
                            {QStringLiteral("txtNazwa"), QStringLiteral("pboxNazwa"), labels.value(2)}},
                           buttons);
}

SymbolFilter symbolFilterOf(const FilterBands &bands, const QString &symbolBox)
{
    // `symbolBox` has to be the name that symbolBands was given for this window.
    return {bands.list->Value(), bands.list->Text(), bands.typed(symbolBox), bands.typed(QStringLiteral("txtNazwa"))};
}

void bindBands(QWidget &window, FilterBands &bands, const db::Database &database)
{
    // Caught here so that a list that cannot be read is reported under the window's title and not
    // thrown into the opening.
    try {
        bands.bind(database);
    } catch (...) {
        shell::ErrorReport(window.windowTitle() + QStringLiteral(":Form_Load"));
    }
}

void makeBandButtons(framework::RegisterWindowBase &window, const std::array<QPushButton **, 5> &members,
                     const QString &ownName, const QString &ownCaption)
{
    const std::array<std::pair<QString, QString>, 5> buttons = {{
        {QStringLiteral("cmdWybierz"), QStringLiteral("Wybierz")},
        {QStringLiteral("cmdNowy"), QStringLiteral("&Nowy")},
        {QStringLiteral("cmdPopraw"), QStringLiteral("&Popraw")},
        {ownName, ownCaption},
        {QStringLiteral("cmdZamknij"), QStringLiteral("Z&amknij")},
    }};
    // Each entry of `members` is the address of one of the window's own pointers, in the order of
    // `buttons`; the connections below count on that order.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        *members[i] = controls::pushButton(&window, buttons[i].first, buttons[i].second);
    // The window is also the context object of the connections, so they end when it is destroyed.
    // The lambdas copy the pointer, since the reference parameter is gone once this returns.
    auto *target = &window;
    QObject::connect(*members[0], &QPushButton::clicked, target, [target] { target->KarRefresh(false); });
    QObject::connect(*members[1], &QPushButton::clicked, target, [target] { target->cmdNowy_Click(); });
    QObject::connect(*members[2], &QPushButton::clicked, target, [target] { target->cmdPopraw_Click(); });
}

void attachBands(framework::RegisterWindowBase &window, FilterBands &bands)
{
    window.setBandBar(bands.bar);
    auto *target = &window;
    QObject::connect(&bands, &FilterBands::choose, target, [target] { target->KarRefresh(false); });
}

void openBands(QWidget &window, FilterBands &bands, const db::Database &database, const QList<QPushButton *> &editing)
{
    const bool mayEdit = !connection::UprReadOnly();
    // Set before the list is bound, so the buttons already match the rights if binding fails.
    for (QPushButton *button : editing)
        button->setEnabled(mayEdit);
    bindBands(window, bands, database);
}

void closeRegister(QWidget *window)
{
    // Inside the main window the register's parent is its frame, and closing the frame takes the
    // register with it. Without such a parent the cast gives null and the window closes itself.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

} // namespace masterdata
