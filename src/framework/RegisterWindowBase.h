#pragma once
// What every register window and picker shares: one data control feeding one grid, the applied
// saved filter, the query rebuilt from the window's quick filters, finding a row again after it was
// saved elsewhere, the user's column widths, the commands that follow the active window and the
// grid's popup menu. A concrete window gives its query pieces and its own filter boxes.
#include "platform/controls/DataGrid.h"
#include "shell/WindowProtocol.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiSubWindow;

namespace framework {

class RegisterWindowBase : public QWidget, public shell::RegisterWindow
{
    Q_OBJECT
public:
    struct Setup {
        QString name;           // "karSWKLA"
        QString caption;        // the standard caption; also the key of the stored widths
        QString tag = QStringLiteral("kartoteka");
        QString section;        // RegSection
        QString baseQuery;      // the SELECT without WHERE and ORDER BY
        QString sortOrder;      // the ORDER BY list
        QString keyField;       // the field KarRefreshRow and KarSetRow look for
        QString popupKind;      // the grid popup menu's kind ("slownik", "kardok", "daj"...)
        QString keyBox;         // the name of the card's key box ("txtIndkon")
        bool picker = false;    // pickers keep the WHERE add-on alone and leave the status bar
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
    using shell::RegisterWindow::KarRefreshRow;
    void KarRefreshRow(const QString &opcja, qint32 key) override;
    void KarSetRow(qint32 key) override;
    void BaseChange() override;
    // The grid's font size from the program parameters; nothing when that is not above 0.
    void GridRefresh() override;

    // The applied saved filter: its WHERE add-on (" And ( ... )"), description and name.
    const QString &FiltrQuery() const { return m_filterQuery; }
    const QString &OpisFiltru() const { return m_filterDescription; }
    const QString &NazwaFiltru() const { return m_filterName; }
    // The SELECT the last KarRefresh ran.
    QString currentQuery() const { return m_data.RecordSource(); }
    bool sumShown() const { return m_sumShown; }
    // The ORDER BY list in force: the user's stored one ("Order " + caption) from the load on.
    const QString &Porzadek() const { return m_sortOrder; }
    void setPorzadek(const QString &sortOrder) { m_sortOrder = sortOrder; }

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
    void setSumShown(bool shown) { m_sumShown = shown; }
    const Setup &setup() const { return m_setup; }

    void showEvent(QShowEvent *event) override;

private:
    QString buildQuery() const;
    QString sortKey() const { return QStringLiteral("Order ") + m_setup.caption; }
    void runQuery();
    void keepFilter(bool UseFilter, const QString &Query, const QString &opisFiltr, const QString &nazwaFiltr);
    void refreshKeepingLayout();
    // Stands on the first row with the key; its position, or -1 when the rows lack it.
    int findKey(qint32 key);
    void followActivation(QMdiSubWindow *activated);
    void showPopup(const QPoint &pointer);
    void openCard(const QString &mode, const QString &key);
    void unloadCard();

    Setup m_setup;
    controls::DataControl m_data;
    controls::DataGrid m_grid;
    QString m_filterQuery;
    QString m_filterDescription;
    QString m_filterName;
    QString m_sortOrder;
    QPointer<QWidget> m_card;
    bool m_sumShown = false;
    bool m_active = false;
    bool m_followsArea = false;
};

} // namespace framework
