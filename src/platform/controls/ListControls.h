#pragma once
// The data-bound combo box and list: items from an SQL text or a fixed list, the key of the
// chosen entry as value. The members are those of ListBinding.
#include "platform/controls/ListBinding.h"

#include <QComboBox>
#include <QListWidget>

namespace controls {

class OrvCombo : public QComboBox, public ListBinding {
    Q_OBJECT
public:
    explicit OrvCombo(QWidget *parent = nullptr);
    using ListBinding::clear;
    using ListBinding::itemText;
    // A box that adjusts to its contents asks for room for its longest entry as its least size too,
    // also after its list was filled (the toolkit keeps the least size it worked out when empty).
    QSize minimumSizeHint() const override;

signals:
    void ValueChanged();
    void ListRequest();

protected:
    void showItems(const QStringList &texts) override;
    void showIndex(int index) override;
    void raiseValueChanged() override { emit ValueChanged(); }
    void raiseListRequest() override { emit ListRequest(); }
};

class OrvList : public QListWidget, public ListBinding {
    Q_OBJECT
public:
    explicit OrvList(QWidget *parent = nullptr);
    using ListBinding::clear;

signals:
    void ValueChanged();
    void ListRequest();

protected:
    void showItems(const QStringList &texts) override;
    void showIndex(int index) override;
    void raiseValueChanged() override { emit ValueChanged(); }
    void raiseListRequest() override { emit ListRequest(); }
};

} // namespace controls
