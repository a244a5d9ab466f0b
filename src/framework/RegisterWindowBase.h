#pragma once
// What every register window and picker shares: one data control feeding one grid, the applied
// saved filter, the query rebuilt from the window's quick filters, finding a row again after it was
// saved elsewhere, the user's column widths, the commands that follow the active window and the
// grid's popup menu. A concrete window gives its query pieces and its own filter boxes.
#include "platform/controls/DataGrid.h"
#include "shell/BandBar.h"
#include "shell/WindowProtocol.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QKeyEvent;
class QMdiSubWindow;

namespace framework {

// Told when a filter's text is no pattern the engine can read (a "[" without its "]"); the list
// stays as it was.
inline constexpr char kPatternMessage[] =
    "Wpisanego tekstu nie można użyć jako wzorca filtra: nawias „[” musi mieć swój nawias zamykający „]”. "
    "Aby wyszukać sam znak nawiasu, wpisz go jako [[]. Popraw tekst i spróbuj ponownie.";

class SumBar;

class RegisterWindowBase : public QWidget, public shell::RegisterWindow {
    Q_OBJECT
public:
    struct Setup {
        QString name;    // "karSWKLA"
        QString caption; // the standard caption; also the key of the stored widths
        QString tag = QStringLiteral("kartoteka");
        QString section;   // RegSection
        QString baseQuery; // the SELECT without WHERE and ORDER BY
        QString sortOrder; // the ORDER BY list when the user has none stored
        // The ORDER BY list KarSaveParam("0") restores; empty: sortOrder. The master-data windows
        // restore "1 DESC" though they start from "1".
        QString standardOrder;
        QString keyField; // the field KarRefreshRow and KarSetRow look for
        // The table whose row the key names ("swkon"): "Popraw" opens the card only on a row still
        // stored there, and a picker reads the row whole from it. Empty: the window checks nothing.
        QString table;
        QString popupKind; // the grid popup menu's kind ("slownik", "kardok", "daj"...)
        QString keyBox;    // the name of the card's key box ("txtIndkon")
        // The card's window name ("dokSWKON"): a card of that name loaded by another window is taken
        // over, so one card serves the register and the picker, and its last opener owns it.
        QString cardName;
        QString cardFocus; // the box a new row starts in ("txtSymbol"); empty: the first one
        // The grid's font size setting: "Rozmiar czcionki kartoteki", or the dictionaries' one.
        bool dictionaryFont = false;
        // The grid's columns in the query's order: caption, design width in twips (0: the column
        // starts hidden) and display format. Empty: the query's names and the grid's widths.
        struct Column {
            QString caption;
            int twips = 0;
            QString format = {};
        };
        QList<Column> columns;
        bool picker = false; // pickers keep the WHERE add-on alone and leave the status bar
        // Document registers: the field of the document number KarRefreshRow looks for
        // ("fadok.Numer"); with it KarRefreshRow takes a number and a date.
        QString numberField;
        // The grid column whose header click gives the default sort order (-1: none).
        int defaultSortColumn = -1;
        // The order that column's header gives, descending; empty: sortOrder. A register that
        // starts from "1" may still give a longer default there.
        QString defaultOrder;
        // Registers with a sum bar: one totals expression per grid column over the query's own
        // fields ("Count(*)", "Sum([WartNetto])", "'RAZEM'"), empty for a column without a total.
        QStringList sumFields;
        // What a row stands for, as the user is told that it no longer exists ("Dokument",
        // "Kontrahent"): a masculine noun, the message saying "usunięto go".
        QString record = QStringLiteral("Wiersz");
    };

    explicit RegisterWindowBase(Setup setup, QWidget *parent = nullptr);
    ~RegisterWindowBase() override;

    // Binds the data control to the database, reads the sort order, runs KarRefresh(false) and
    // restores the widths.
    void load(const db::Database &database);

    QString RegSection() const override { return m_setup.section; }
    QString FiltrOpis() const override;
    controls::DataGrid *grid() override { return &m_grid; }
    controls::DataControl *DataSource() override { return &m_data; }
    // Open the window's record card for a new row or for the current one.
    void cmdNowy_Click() override;
    void cmdPopraw_Click() override;
    void KarSaveParam(const QString &opcja) override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void KarRefreshRow(const QString &opcja, qint32 key) override;
    // Document registers: the period box goes to all periods when the date lies outside the chosen
    // month, then the row of that number is found.
    void KarRefreshRow(const QString &opcja, const QString &ost_numer, const QDate &ost_data) override;
    void KarSetRow(qint32 key) override;
    void BaseChange() override;
    // Shows or hides the sum bar; shown, it sums the rows of the current query.
    void KarSumuj(bool wsk_suma) override;
    // The grid's font size from the program parameters; nothing when that is not above 0.
    void GridRefresh() override;

    // The window's band bar of quick filters, above the grid; its widths are kept with the others.
    void setBandBar(shell::BandBar *bands);
    shell::BandBar *bandBar() const { return m_bands; }
    // The sum bar; null for a window without one.
    SumBar *sumBar() const { return m_sumBar; }
    // What the window's layout holds for the grid: the grid itself, or the grid with its sum bar.
    QWidget *gridPane() { return m_gridPane ? m_gridPane : static_cast<QWidget *>(&m_grid); }

    // The applied saved filter: its WHERE add-on (" And ( ... )"), description and name.
    const QString &FiltrQuery() const { return m_filterQuery; }
    const QString &OpisFiltru() const { return m_filterDescription; }
    const QString &NazwaFiltru() const { return m_filterName; }
    // The SELECT the last KarRefresh ran.
    QString currentQuery() const { return m_data.RecordSource(); }
    bool sumShown() const;
    // The totals query of the sum bar: the sum expressions over the current query's rows.
    QString sumQuery() const;
    // The ORDER BY list in force: the user's stored one ("Order " + caption) from the load on.
    const QString &Porzadek() const { return m_sortOrder; }
    void setPorzadek(const QString &sortOrder) { m_sortOrder = sortOrder; }
    // A column's caption and display format from now on, over every later refresh.
    void setColumn(int column, const QString &caption, const QString &format);

    // The record of the current row is no longer in the file (another workstation deleted it): the
    // user is told and the list read again.
    void tellRecordGone();
    // Whether the current row is one the list shows as deleted; if so the user is told as above.
    // Every command acting on the current row asks this first.
    bool refuseDeletedRow();

protected:
    // The window's own filter boxes as a condition and in words; empty when they filter nothing.
    virtual QString quickFilter() const { return {}; }
    virtual QString quickFilterDescription() const { return {}; }
    // The window's record card (a RecordCard), made on first use; null: the window has none.
    virtual QWidget *createCard() { return nullptr; }
    // The card while it is loaded.
    QWidget *card() const { return m_card; }
    // Whether the current user may change the rows (the popup's add, change and delete).
    virtual bool editingAllowed() const { return true; }
    // The window that owns the card while this window uses it: the main window for a register.
    virtual QWidget *cardOwner() { return window(); }
    // A new row's card is about to be shown (the key box is empty): the window may preset it.
    virtual void prepareNewCard(QWidget *newCard) { (void)newCard; }
    // A double click on a row, and the grid's keys: F4 changes the row, Delete deletes it, F5
    // refreshes without the saved filter. Pickers hand the row over instead.
    virtual void gridDoubleClicked() { cmdPopraw_Click(); }
    virtual bool gridKey(QKeyEvent *event);
    // The window became the active child (true) or stopped being it.
    virtual void activationChanged(bool active) { (void)active; }
    // The data control's current key, Null without a current row.
    QVariant currentKey();
    // Whether the table of the setup still holds the row of the key.
    bool stored(const QVariant &key);
    // The card while it is visible, null otherwise.
    QWidget *visibleCard() const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    const Setup &setup() const { return m_setup; }

    void showEvent(QShowEvent *event) override;

private:
    QString buildQuery(bool ordered = true) const;
    // Stands on the first row the criterion finds; its position, or -1.
    int findRow(const QString &criteria);
    // Refreshes and stands on the row the criterion finds, keeping its screen line unless new.
    void refreshOnRow(const QString &opcja, const QString &criteria);
    void sortByHeader(int column);
    void runSums();
    QString sortKey() const { return QStringLiteral("Order ") + m_setup.caption; }
    QString headerDefaultOrder() const;
    void runQuery();
    void keepFilter(bool UseFilter, const QString &Query, const QString &opisFiltr, const QString &nazwaFiltr);
    void refreshKeepingLayout();
    // The designed widths and hidden columns, then the user's stored ones.
    void applyColumnLayout();
    // Stands on the first row with the key; its position, or -1 when the rows lack it.
    int findKey(qint32 key);
    void followActivation(QMdiSubWindow *activated);
    void showPopup(const QPoint &pointer);
    void openCard(const QString &mode, const QString &key);
    // A visible card follows the user's moves through the grid, not the program's.
    void followCurrentRow();
    void focusBands();

protected:
    void unloadCard();

private:
    Setup m_setup;
    controls::DataControl m_data;
    controls::DataGrid m_grid;
    QString m_filterQuery;
    QString m_filterDescription;
    QString m_filterName;
    QString m_sortOrder;
    QPointer<QWidget> m_card;
    shell::BandBar *m_bands = nullptr;
    SumBar *m_sumBar = nullptr;
    QWidget *m_gridPane = nullptr;
    bool m_active = false;
    bool m_followsArea = false;
    // Loaded before its first query (a picker waits for its register): the columns are laid out
    // when that query brings them.
    bool m_layoutPending = false;
    int m_programMoves = 0; // refreshes and finds under way: their moves leave the card alone
};

} // namespace framework
