#pragma once
// What the pickers of the sibling programs' documents (warehouse documents, transport orders)
// share: the filter bar of a register box, a kind box, the contractor's name, the number and one
// box of the picker's own, the three buttons, the documents over the lines of the current one, and
// the hand-over of the current document with its lines to the editor that opened the picker. Each
// picker gives its queries and its receiver.
#include "framework/PickerWindowBase.h"
#include "platform/db/Database.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QSplitter;

namespace controls {
class OrvCombo;
class DataControl;
class DataGrid;
}

namespace takeover {

class SiblingPicker : public framework::PickerWindowBase {
    Q_OBJECT
public:
    using Column = framework::RegisterWindowBase::Setup::Column;

    struct Parts {
        QString barName;            // the filter bar ("coolMGDOK")
        QString registerLabel;      // "&Magazyn", "&Rejestr"
        QString registerSql;        // the register box's list
        QString registerDictionary; // its dictionary code
        QString linesGrid;          // the lines grid's name ("gridMGPOZ")
        QList<Column> lineColumns;
        // The fifth band of the bar: its box's name, label and control.
        QString fifthBand;
        QString fifthLabel;
        QWidget *fifth = nullptr;
    };

    SiblingPicker(Setup setup, Parts parts, QWidget *parent = nullptr);

    void BaseChange() override;
    void KarRefresh(bool UseFilter, const QString &Query = {}, const QString &QueryHaving = {},
                    const QString &opisFiltr = {}, const QString &nazwaFiltr = {}) override;
    void GridRefresh() override;

    // Hands the current document to oknoParent: "dokument" or "pozycje".
    void WpiszDokument(const QString &opcja);
    // The lines of the current document; nothing while no register is chosen.
    void PozRefresh();
    // The kinds of the chosen register's documents.
    void RodzajeOdswiez();
    // The register box's key; 0 when none is chosen.
    qint32 registerKey() const;

    controls::OrvCombo *cmbRejestr = nullptr;
    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtNumer = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdWpisz = nullptr;
    QPushButton *cmdZamknij = nullptr;
    controls::DataControl *dataPoz = nullptr;
    controls::DataGrid *gridPoz = nullptr;

protected:
    // Binds the boxes and both grids to the database and places the window.
    void openOn(const db::Database &database);
    // The register box's change: the kinds again, then the documents without the saved filter.
    void filterChanged();

    // The picker's own list boxes bound to the database and refilled, before the first refresh.
    virtual void openOwnBoxes(const db::Database &database) { (void)database; }
    // Whether a refresh runs with the boxes as they are.
    virtual bool refreshAllowed() const = 0;
    // The documents shown before the first refresh: empty for none.
    virtual QString startDocuments() const { return {}; }
    // The lines grid before a register is chosen.
    virtual QString startLines() const = 0;
    virtual QString kindsQuery() const = 0;
    // The lines of the current document of the chosen register.
    virtual QString linesQuery() = 0;
    // Opens the snapshots of the current document and calls the receiver; false when there was no
    // such document or the receiver declined it.
    virtual bool deliverDocument(shell::PickerParent &receiver, db::Database &database, const QString &opcja) = 0;

    // The picker's own box of the fifth band.
    QWidget *fifthBox() const { return m_parts.fifth; }
    // A field of the current document row; Null without one.
    QVariant currentValue(const QString &field);

    bool handOver(const QVariant &key) override;
    int buttonBandTwips() const override;
    // The picker outlives the editor that opened it: it hides when that editor goes.
    void showEvent(QShowEvent *event) override;

private:
    void applyLineColumns();

    Parts m_parts;
    QSplitter *m_panes = nullptr;
    QString m_opcja = QStringLiteral("dokument");
};

// A document and its lines handed to the receiver, both closed after it returns whatever it did.
bool deliverSnapshots(db::Database &database, const QString &headerSql, const QString &linesSql,
                      const QVariantList &key,
                      const std::function<bool(db::Recordset &header, db::Recordset &lines)> &receive);

} // namespace takeover
