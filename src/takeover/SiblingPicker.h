#pragma once
// What the pickers of the sibling programs' documents (warehouse documents, transport orders)
// share beyond every document picker's parts: the register box of a sibling register, one box of
// the picker's own in the fifth band, and the lines grid's standard layout. Each picker gives its
// queries and its receiver.
#include "platform/db/Database.h"
#include "takeover/DocumentPickerBase.h"

namespace takeover {

class SiblingPicker : public DocumentPickerBase {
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

    // The lines of the current document; nothing while no register is chosen.
    void PozRefresh() override;
    // The kinds of the chosen register's documents.
    void RodzajeOdswiez();
    using DocumentPickerBase::registerKey;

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
    // Hands the current row's document over; a document is named by its row's fields (and the
    // register box where the row does not name its register), not by the grid's key.
    virtual Delivery deliverCurrent(shell::PickerParent &receiver, db::Database &database, const QString &opcja) = 0;

    // The picker's own box of the fifth band.
    QWidget *fifthBox() const { return m_parts.fifth; }

    Delivery deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                             const QString &opcja) override;
    int buttonBandTwips() const override;
    // The picker outlives the editor that opened it: it hides when that editor goes.
    void showEvent(QShowEvent *event) override;

private:
    void applyLineColumns();

    Parts m_parts;
};

} // namespace takeover
