/*
 * Measures how many pixels a control's text overflows the room it gets, and widens a text box to
 * its text. textShortfall() picks a measure by the control's class and passes on the size to try,
 * so a place can be tested before the control is moved there. Labels answer from their own size
 * hints; buttons, group boxes and drop-down lists have their style lay out the parts at that size.
 * widenToText() works the other way, from the text to a minimum width.
 */
#include "platform/controls/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace controls {

namespace {

// Nothing lacks (a default QSize is invalid, not empty).
const QSize Nothing(0, 0);

// Each direction counts alone, so spare height never makes up for missing width: a text of 120 x
// 16 in a room of 100 x 20 lacks 20 x 0.
QSize lack(const QSize &needed, const QSize &room)
{
    return {qMax(0, needed.width() - room.width()), qMax(0, needed.height() - room.height())};
}

QSize labelShortfall(const QLabel &label, const QSize &size)
{
    if (label.text().isEmpty())
        return Nothing;
    // Wrapped text takes the width as given and grows downwards, so only the height it needs at
    // that width is compared.
    if (label.wordWrap())
        return {0, qMax(0, label.heightForWidth(size.width()) - size.height())};
    // The hint includes the label's own margins, so it is held against the whole size and not
    // against an inner rectangle.
    return lack(label.minimumSizeHint(), size);
}

QSize buttonShortfall(const QAbstractButton &button, const QSize &size)
{
    if (button.text().isEmpty())
        return Nothing;
    QStyleOptionButton option;
    option.initFrom(&button);
    // initFrom() filled in the button's present rectangle; the size being tried has to replace it
    // before the style is asked.
    option.rect = QRect(QPoint(), size);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    // Taken for a push button until a cast below says otherwise. The automatic default flag
    // matters because some styles keep a border around such buttons, which leaves less room for
    // the caption.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (const auto *push = qobject_cast<const QPushButton *>(&button); !push)
        return Nothing; // tool buttons show pictures
    else if (push->autoDefault() || push->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // The & that marks a shortcut letter takes no width of its own, so it must not be counted as a
    // character.
    QSize needed = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // The caption shares its room with the picture and a gap of 4 pixels: a 16-pixel icon adds 20
    // to the width needed.
    if (!button.icon().isNull() && contents == QStyle::SE_PushButtonContents)
        needed.rwidth() += button.iconSize().width() + 4;
    return lack(needed, room.size());
}

QSize groupShortfall(const QGroupBox &box, const QSize &size)
{
    if (box.title().isEmpty())
        return Nothing;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.rect = QRect(QPoint(), size);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    // The style places the title after its indent and, on a checkable box, after the check box, so
    // its right edge already includes both.
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // right() is the last pixel inside the rectangle, hence the + 1: a title ending at pixel 129
    // in a box 120 wide lacks 10. Height is never reported for a group box.
    return {qMax(0, label.right() + 1 - size.width()), 0};
}

// The entry a drop-down list shows, or the text typed into one that takes typing (a font size, a
// number of days): either must show whole in the box as it stands.
QSize comboShortfall(const QComboBox &box, const QSize &size)
{
    if (box.currentText().isEmpty())
        return Nothing;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.rect = QRect(QPoint(), size);
    option.currentText = box.currentText();
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    QRect room = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    if (const QLineEdit *edit = box.lineEdit()) {
        // The text box keeps its own margins and a little room for the cursor.
        const QMargins margins = edit->textMargins();
        // With no text margins a field of 100 pixels leaves 96 for the text.
        room.adjust(margins.left() + 2, 0, -(margins.right() + 2), 0);
    }
    QSize needed(box.fontMetrics().horizontalAdvance(box.currentText()), box.fontMetrics().height());
    if (!box.itemIcon(box.currentIndex()).isNull())
        needed.rwidth() += box.iconSize().width() + 4;
    return lack(needed, room.size());
}

} // namespace

QSize textShortfall(const QWidget *control, const QSize &size)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelShortfall(*label, size);
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonShortfall(*button, size);
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return groupShortfall(*box, size);
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return comboShortfall(*box, size);
    return Nothing;
}

QSize textShortfall(const QWidget *control)
{
    return textShortfall(control, control->size());
}

// Sets the minimum for the text held at the time of the call; text set later needs another call.
void widenToText(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A box without a frame must not be charged for one, so its line width is 0.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QMargins margins = edit->textMargins();
    // The box keeps a little room beside the text for its cursor.
    const QSize text(edit->fontMetrics().horizontalAdvance(edit->text()) + margins.left() + margins.right() + 4,
                     edit->fontMetrics().height());
    int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width();
    // The limit keeps a long text from pushing the window off the screen: 1920 available pixels
    // allow 1280.
    if (const QScreen *screen = edit->screen())
        width = qMin(width, screen->availableGeometry().width() * 2 / 3);
    // The box's own minimum is applied after the screen limit and so wins over it.
    edit->setMinimumWidth(qMax(width, edit->minimumSizeHint().width()));
}

} // namespace controls
