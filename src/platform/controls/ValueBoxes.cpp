/*
 * Input boxes that hold numbers, dates, text, limited counts and colors. The number and date boxes
 * keep their value as text: Value() parses it anew at each call, and a null stands for text that
 * gives no value. Typing and the setters end in noteChange(), which compares the value with the
 * last one noted and emits ValueChanged only if it differs. Typing also sets m_dataChanged, which
 * the setters leave alone.
 */
#include "platform/controls/ValueBoxes.h"

#include "platform/controls/NumberFormat.h"
#include "platform/ui/Ui.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include <cmath>

namespace controls {

namespace {

// Two nulls are the same whatever their types, and a null differs from 0, so emptying a box that
// held 0 counts as a change.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

// The number of the text, or the number it begins with.
std::optional<double> readNumber(const QString &text, bool leading)
{
    if (!leading)
        return parseNumber(text);
    // At least one digit must come before a decimal sign, and reading stops at the first character
    // that doesn't fit: "12 kg" passes on "12", while "No 12" gives nothing.
    static const QRegularExpression start(QStringLiteral("^\\s*[+-]?\\d+([.,]\\d+)?"));
    const QRegularExpressionMatch found = start.match(text);
    return found.hasMatch() ? parseNumber(found.captured(0)) : std::nullopt;
}

} // namespace

// An empty text has no fault. Otherwise the first fault found is the one told: with a maximum of
// 10 and whole numbers asked for, 12.5 is TooLarge and 2.5 is NotWhole. A limit that isn't set is
// replaced by kLargestAmount, with a minus sign for the minimum.
NumberFault numberFault(const QString &text, std::optional<double> minimum, std::optional<double> maximum, bool whole,
                        bool leading)
{
    if (text.trimmed().isEmpty())
        return NumberFault::None;
    const std::optional<double> number = readNumber(text, leading);
    if (!number || !std::isfinite(*number)) // "inf" and "nan" read as numbers
        return NumberFault::NoNumber;
    if (*number > maximum.value_or(kLargestAmount))
        return NumberFault::TooLarge;
    if (*number < minimum.value_or(-kLargestAmount))
        return NumberFault::TooSmall;
    return whole && *number != std::trunc(*number) ? NumberFault::NotWhole : NumberFault::None;
}

OrvNumber::OrvNumber(QWidget *parent) : QLineEdit(parent)
{
    // textEdited comes from the user's editing and not from setText(), so values set by the
    // program don't mark the box as changed.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dataChanged = true;
        noteChange();
    });
}

void OrvNumber::setMask(const QString &mask)
{
    m_mask = mask;
    // Writes the present value again under the new mask. A text with a fault reads as null here,
    // so the box is emptied.
    setValue(Value());
}

// Null both for an empty box and for a faulty text; callers that must tell them apart need the
// fault as well.
QVariant OrvNumber::Value() const
{
    if (fault() != NumberFault::None)
        return {};
    const std::optional<double> value = readNumber(text(), m_leading);
    return value ? QVariant(*value) : QVariant();
}

void OrvNumber::setMinimum(std::optional<double> minimum)
{
    m_minimum = minimum;
    // The text stays as it is, but a new limit can turn its value into null or back: 5 in the box
    // stops being a value when the minimum becomes 10. The other rules of reading below report the
    // same way.
    noteChange();
}

void OrvNumber::setMaximum(std::optional<double> maximum)
{
    m_maximum = maximum;
    noteChange();
}

void OrvNumber::setWholeNumbers(bool whole)
{
    m_whole = whole;
    noteChange();
}

void OrvNumber::setLeadingNumber(bool leading)
{
    m_leading = leading;
    noteChange();
}

void OrvNumber::setValue(const QVariant &value)
{
    // The exact type is asked for because canConvert() also accepts types that merely convert.
    // Currency then goes to the formatter as it is, without passing through a double.
    if (value.canConvert<num::Currency>() && value.typeId() == qMetaTypeId<num::Currency>()) {
        setText(formatNumber(value.value<num::Currency>(), m_mask));
        noteChange();
        return;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A null or a value that is no number empties the box. Value() later reads the formatted text,
    // so decimals the mask drops are gone from the value too.
    setText(value.isNull() || !ok ? QString() : formatNumber(number, m_mask));
    noteChange();
}

void OrvNumber::showOverflow()
{
    setText(QStringLiteral("#"));
    noteChange();
}

void OrvNumber::keyPressEvent(QKeyEvent *event)
{
    // F2 is taken before it is noted as pressed, so its release emits no KeyUp.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        emit NumberAction();
        return;
    }
    // Remembers which keys went down in this box; a held key repeats its press but is noted once.
    if (!event->isAutoRepeat() && !m_pressed.contains(event->key()))
        m_pressed.append(event->key());
    QLineEdit::keyPressEvent(event);
}

void OrvNumber::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit NumberAction();
}

void OrvNumber::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // KeyUp needs a press noted here. A key pressed in another window and let go after the focus
    // moved to this box is therefore ignored, as are the releases a held key repeats.
    if (!event->isAutoRepeat() && m_pressed.removeOne(event->key()))
        emit KeyUp(event->key());
}

void OrvNumber::focusOutEvent(QFocusEvent *event)
{
    m_pressed.clear(); // their releases go to the box that has the focus now
    QLineEdit::focusOutEvent(event);
    const QVariant value = Value();
    // A text that gives no value stays as typed, so the user can come back and correct it.
    if (value.isNull())
        return;
    // Money masks show the typed decimals exactly; only the general mask goes through the double.
    const std::optional<num::Currency> exact = num::Currency::parse(text());
    setText(exact && m_mask.contains(QLatin1Char('.')) ? formatNumber(*exact, m_mask)
                                                       : formatNumber(value.toDouble(), m_mask));
}

void OrvNumber::noteChange()
{
    const QVariant value = Value();
    if (sameValue(value, m_last))
        return;
    // Noted before the signal goes out, so a handler that sets the same value again ends at the
    // check above instead of looping. It is noted under m_blockClick too, so a change made while
    // blocked isn't reported afterwards.
    m_last = value;
    if (!m_blockClick)
        emit ValueChanged();
}

OrvDate::OrvDate(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_dataChanged = true;
        noteChange();
    });
}

void OrvDate::setFormat(const QString &format)
{
    // The text must be read by the old pattern before the new one replaces it: 31.12.2024 under
    // dd.MM.yyyy becomes 2024-12-31 under yyyy-MM-dd.
    const QVariant kept = Value();
    m_format = format;
    setValue(kept);
}

QString OrvDate::pattern() const
{
    // Only this one name is translated; any other format is used directly as a Qt date pattern.
    return m_format.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0 ? QStringLiteral("dd.MM.yyyy")
                                                                                   : m_format;
}

QVariant OrvDate::Value() const
{
    // The whole text must match the pattern, so a half-typed date is null, and deleting one digit
    // of a full date reports a change to null.
    const QDate date = QDate::fromString(text().trimmed(), pattern());
    return date.isValid() ? QVariant(date) : QVariant();
}

void OrvDate::setValue(const QVariant &value)
{
    // A value with a time of day keeps only its date.
    const QDate date = value.toDate();
    setText(value.isNull() || !date.isValid() ? QString() : date.toString(pattern()));
    noteChange();
}

void OrvDate::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // The mouse press that brought the focus is still to be handled and would undo a selection
    // made now, so it is left to mousePressEvent().
    if (event->reason() == Qt::MouseFocusReason)
        m_selectAtPress = true;
    else
        selectAll();
}

void OrvDate::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // Only the click that brought the focus selects everything; later clicks place the cursor as
    // usual.
    if (m_selectAtPress) {
        m_selectAtPress = false;
        selectAll();
    }
}

void OrvDate::noteChange()
{
    const QVariant value = Value();
    if (sameValue(value, m_last))
        return;
    m_last = value;
    if (!m_blockClick)
        emit ValueChanged();
}

OrvClick::OrvClick(QWidget *parent) : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    m_button->setText(QStringLiteral("..."));
    // Focus given to the whole control lands in its text box.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &OrvClick::ButtonClick);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_dataChanged = true; });
}

QString OrvClick::Text() const
{
    return m_edit->text();
}

void OrvClick::setText(const QString &text)
{
    m_edit->setText(text);
}

OrvUpDown::OrvUpDown(QWidget *parent) : QSpinBox(parent)
{
    applyLimit();
}

void OrvUpDown::setMax(int max)
{
    m_max = max;
    applyLimit();
}

void OrvUpDown::setMaxDigits(int digits)
{
    // Nine digits are the most whose largest number, 999999999, fits an int. 0 lifts the limit by
    // digits.
    m_digits = qBound(0, digits, 9);
    applyLimit();
}

void OrvUpDown::applyLimit()
{
    // The tighter limit wins: with m_max at 500, two digits allow 99 and three allow 500.
    const int byDigits = m_digits > 0 ? int(std::pow(10, m_digits)) - 1 : m_max;
    setMaximum(qMin(m_max, byDigits));
}

OrvColor::OrvColor(QWidget *parent) : QToolButton(parent)
{
    // Paints the starting color; it equals the one held, so no ValueChanged is emitted.
    setValue(m_color);
    connect(this, &QToolButton::clicked, this, &OrvColor::choose);
}

void OrvColor::setValue(const QColor &color)
{
    // Compared before m_color is overwritten, otherwise no change would ever be seen.
    const bool changed = color != m_color;
    m_color = color;
    setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    if (changed)
        emit ValueChanged();
}

void OrvColor::choose()
{
    // When no color comes back, the present one stays and nothing is emitted.
    if (const std::optional<QColor> chosen = ui::chooseColor(this, m_color))
        setValue(*chosen);
}

} // namespace controls
