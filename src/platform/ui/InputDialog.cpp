/*
 * Lays a prompt, a line edit and a row of OK and cancel buttons in a window of fixed width. The
 * constructor fills the widgets, ties the buttons to accept() and reject(), and then measures the
 * finished layout to set the size. text() reads the edit as it stands, whatever the dialog's
 * result, so the caller checks the result first.
 */
#include "platform/ui/InputDialog.h"

#include "platform/ui/Ui.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The window was designed 5700 by 2085 twips, at 15 twips to the pixel, frame included.
constexpr int designedWidth = 380;
// 2085 twips make 139 pixels with the frame (2085 / 15); 110 is the part inside it, which leaves
// 29 for the frame.
constexpr int designedClientHeight = 110;

QPushButton *addButton(QDialogButtonBox *box, const QString &name, const QString &caption,
                       QDialogButtonBox::ButtonRole role)
{
    QPushButton *button = box->addButton(caption, role);
    button->setObjectName(name);
    return button;
}

} // namespace

InputDialog::InputDialog(QWidget *parent, const QString &title, const QString &prompt, const QString &text)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      labOpis(new QLabel(prompt, this)), txtInput(new QLineEdit(text, this))
{
    setObjectName("frmInput");
    setWindowTitle(title);
    labOpis->setObjectName("labOpis");
    labOpis->setTextFormat(Qt::PlainText);
    labOpis->setWordWrap(true);
    labOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInput->setObjectName("txtInput");
    labOpis->setBuddy(txtInput);
    // The proposed text starts selected, so typing replaces it.
    txtInput->selectAll();

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = addButton(buttons, "cmdOk", buttonText(Answer::Ok), QDialogButtonBox::AcceptRole);
    addButton(buttons, "cmdAnuluj", buttonText(Answer::Cancel), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(labOpis, 1);
    layout->addWidget(txtInput);
    layout->addWidget(buttons);
    // A long prompt grows the window downwards rather than being cut off.
    const int fitting =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(designedWidth) : layout->totalSizeHint().height();
    // Comes after every row is in the layout, or the height would be measured short: a need of 90
    // pixels still gives 110, one of 150 gives 150.
    setFixedSize(designedWidth, std::max(fitting, designedClientHeight));
}

QString InputDialog::text() const
{
    return txtInput->text();
}

} // namespace ui
