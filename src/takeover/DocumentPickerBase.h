#pragma once
// What every document picker of the sales editor's take-overs is made of: the register, kind,
// contractor and number boxes of the filter bar, the three buttons, the documents grid over the
// lines of the current document, and the guarded hand-over of the current document, whole
// ("dokument") or as lines only ("pozycje"), to the editor that opened the picker. Each picker
// lays out its bar, fills its boxes and gives its queries and its receiver.
#include "framework/PickerWindowBase.h"
#include "takeover/PickerParts.h"

class QLineEdit;
class QPushButton;

namespace controls {
class OrvCombo;
class DataControl;
class DataGrid;
}

namespace takeover {

class DocumentPickerBase : public framework::PickerWindowBase {
    Q_OBJECT
public:
    // Hands the current document to oknoParent: "dokument" or "pozycje".
    void WpiszDokument(const QString &opcja);
    // The lines of the current document.
    virtual void PozRefresh() = 0;

    controls::OrvCombo *cmbRejestr = nullptr;
    controls::OrvCombo *cmbDokum = nullptr;
    QLineEdit *txtNazwa = nullptr;
    QLineEdit *txtNumer = nullptr;
    QPushButton *cmdWybierz = nullptr;
    QPushButton *cmdWpisz = nullptr;
    QPushButton *cmdZamknij = nullptr;

protected:
    DocumentPickerBase(Setup setup, Picking picking, QWidget *parent);

    // Makes the lines grid of that name below the documents grid, bound to its own data control.
    controls::DataGrid *addLinesGrid(const QString &name, const QString &description, controls::DataControl *&data);
    // The register box's key; 0 when none is chosen.
    qint32 registerKey() const;
    // A field of the current document row; Null without one.
    QVariant currentValue(const QString &field);

    // Opens the current document with its lines and calls the receiver.
    virtual Delivery deliverDocument(shell::PickerParent &receiver, db::Database &database, const QVariant &key,
                                     const QString &opcja) = 0;
    bool handOver(const QVariant &key) override;
    // 0.4 of the main window too narrow for the number box, the fifth box and the buttons: the
    // picker opens this wide.
    int narrowWidthTwips() const override;

private:
    QString m_opcja = QStringLiteral("dokument");
};

} // namespace takeover
