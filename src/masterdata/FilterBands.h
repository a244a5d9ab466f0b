#pragma once
// The quick-filter bar of the master-data registers and pickers: one list (a group or a
// classification, its null entry standing for all), then text boxes, each a label over its box,
// and the window's buttons in the last band. Enter in a box or a change of the list asks the
// window to apply the filters.
#include "platform/db/Database.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace controls {
class OrvCombo;
}
namespace shell {
class BandBar;
}

namespace masterdata {

// A band of its own named `name`: the label over the box it announces (its name "lab" + the box's
// name after its three-letter prefix).
QWidget *labelledBand(const QString &name, const QString &caption, QWidget *box);

class FilterBands : public QObject {
    Q_OBJECT
public:
    // A band of the bar: the control's name ("txtSymbol"), the band's ("pboxSymbol"), its label.
    struct Band {
        QString box;
        QString band;
        QString label;
    };
    // The list's band, with the source of its items and its dictionary.
    struct List {
        Band band;
        QString sql;
        QString slownik;
        QString nullEntry = QStringLiteral("(wszystkie)");
    };

    FilterBands(QWidget *window, const QString &barName, const List &list, const QList<Band> &boxes,
                const QList<QPushButton *> &buttons);

    // The list's items from the database, keeping the chosen entry when it is still there.
    void bind(const db::Database &database);
    // The text typed into the named box; "" for a name the bar has not.
    QString typed(const QString &box) const;
    QLineEdit *box(const QString &name) const { return m_boxes.value(name); }
    // A new row's card takes the chosen entry into its list of that name, unless its name box
    // already holds a name.
    void presetInto(QWidget *card, const QString &cardList, const QString &cardName = QStringLiteral("txtNazwa")) const;
    // The width the button band needs, in twips.
    int buttonBandTwips() const;

    shell::BandBar *bar = nullptr;
    controls::OrvCombo *list = nullptr;
    QWidget *pboxButtons = nullptr;

signals:
    void choose();

private:
    QHash<QString, QLineEdit *> m_boxes;
};

} // namespace masterdata
