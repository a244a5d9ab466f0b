#pragma once
// The accounting periods ("dboko"): one row a month, keyed by month and year typed in two number
// boxes; the list's value is the period text "month.year", newest first. "&Nowy" proposes the month
// after the newest period, and leaving the month box names an unnamed period after its month.
// After each save and delete the main window's period box follows too. "D" does not lock it: a
// document can be saved only in a defined period.
#include "dictionaries/DictionaryWindow.h"

namespace dictionaries {

class sloDBOKO : public DictionaryWindow {
    Q_OBJECT
public:
    explicit sloDBOKO(QWidget *parent = nullptr);
    static DictionaryDescription dictionary();

protected:
    RowKey keyOfList() const override;
    void showNewRow(const RowKey &key) override;
    void proposeNewRow() override;
    void refreshOthers() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void nameAfterMonth();
};

} // namespace dictionaries
