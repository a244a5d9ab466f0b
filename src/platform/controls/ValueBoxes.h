#pragma once
// The single-value boxes: number, date, text with a button, up-down counter and colour. Each
// gives Null (an invalid QVariant) when empty, raises ValueChanged when its value really changes,
// and keeps a changed mark set by the user's edits only.
#include "platform/controls/ChangeMarks.h"

#include <QColor>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QSpinBox>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <optional>

namespace controls {

// The largest amount or quantity a number box takes, of either sign, unless it is given bounds of
// its own: no amount the program keeps is larger.
inline constexpr double kLargestAmount = 99'999'999'999'999.99;

// What keeps a number box's text from being stored.
enum class NumberFault {
    None,     // blank, or a number within the bounds
    NoNumber, // a word, a lone comma...
    TooLarge, // a number above the greatest value
    TooSmall, // a number below the least value
    NotWhole, // a fraction where only whole numbers are kept
};
// The fault of a text against the bounds (none given: the largest amount, of either sign). With
// `leading` the text is read as the number it begins with ("14 dni").
NumberFault numberFault(const QString &text, std::optional<double> minimum = std::nullopt,
                        std::optional<double> maximum = std::nullopt, bool whole = false, bool leading = false);

// A box for a number: it keeps whatever is typed, shows a number by its mask once the user leaves
// it, and has a value only while its text is a number within its bounds. What is wrong with any
// other text (fault()) is told by the save that reads the box, naming it (framework/NumberBoxes.h).
class OrvNumber : public QLineEdit, public ChangeMarks {
    Q_OBJECT
public:
    explicit OrvNumber(QWidget *parent = nullptr);

    QString mask() const { return m_mask; }
    void setMask(const QString &mask);
    QVariant Value() const; // double, or Null when empty, unreadable or out of bounds
    NumberFault fault() const { return numberFault(text(), m_minimum, m_maximum, m_whole, m_leading); }
    // Null empties the box; a num::Currency is shown exactly (its decimals by the mask, halves away
    // from zero), any other number through the double it converts to.
    void setValue(const QVariant &value);
    // The box's sign of a value too large for it: "#" and no value.
    void showOverflow();
    QString Text() const { return text(); }

    // The least and the greatest value the box takes, the largest amount of either sign when none
    // is given: its field's. A text beyond them is kept as typed, without a value.
    double minimum() const { return m_minimum.value_or(-kLargestAmount); }
    double maximum() const { return m_maximum.value_or(kLargestAmount); }
    void setMinimum(std::optional<double> minimum);
    void setMaximum(std::optional<double> maximum);
    // Whether it takes whole numbers only (its field keeps no fraction).
    bool wholeNumbers() const { return m_whole; }
    void setWholeNumbers(bool whole);
    // Whether its text is read as the number it begins with ("14 dni"), as the days of a payment
    // term always were; a text that begins with none is still no number.
    void setLeadingNumber(bool leading);

signals:
    // After each key the user releases in the box; never for the program's writes, nor for the
    // release of a key pressed elsewhere (the Tab that brought the focus here).
    void KeyUp(int key);
    void ValueChanged();
    // The box's own action, apart from its value: a double click in the box, or F2 from the keyboard.
    void NumberAction();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void noteChange();

    QList<int> m_pressed; // keys whose press this box received and whose release is still to come

    QString m_mask = QStringLiteral("General Number");
    QVariant m_last;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    bool m_whole = false;
    bool m_leading = false;
};

class OrvDate : public QLineEdit, public ChangeMarks {
    Q_OBJECT
public:
    explicit OrvDate(QWidget *parent = nullptr);

    // "Short Date" or a date pattern ("MM.yyyy" for a month and year).
    QString format() const { return m_format; }
    void setFormat(const QString &format);
    QVariant Value() const;               // QDate, or Null when empty or unreadable
    void setValue(const QVariant &value); // Null empties the box
    // The box holds a text that is no date: its Null then means a typing slip, not "no date".
    bool unreadable() const { return !text().trimmed().isEmpty() && Value().isNull(); }
    void setToday() { setValue(QDate::currentDate()); }
    QString Text() const { return text(); }

signals:
    void ValueChanged();

protected:
    // A date is typed whole: entering the box, by the keyboard or by a click, selects all it holds
    // (also a date the program proposed as the focus arrived), so the typed date replaces it.
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString pattern() const;
    void noteChange();

    QString m_format = QStringLiteral("Short Date");
    QVariant m_last;
    bool m_selectAtPress = false; // the focus came with a click: select once it has placed the caret
};

// A text with a button of its own; the value is what the program stores with the text (a key).
class OrvClick : public QWidget {
    Q_OBJECT
public:
    explicit OrvClick(QWidget *parent = nullptr);

    QVariant Value() const { return m_value; }
    void setValue(const QVariant &value) { m_value = value; }
    QString Text() const;
    void setText(const QString &text);
    QLineEdit *editor() const { return m_edit; }
    QToolButton *button() const { return m_button; }
    // Set by the user's typing only.
    bool DataChanged() const { return m_dataChanged; }
    void setDataChanged(bool changed) { m_dataChanged = changed; }

signals:
    void ButtonClick();

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    QVariant m_value;
    bool m_dataChanged = false;
};

class OrvUpDown : public QSpinBox {
    Q_OBJECT
public:
    explicit OrvUpDown(QWidget *parent = nullptr);

    int Value() const { return value(); }
    void setValue(int value) { QSpinBox::setValue(value); }
    int Max() const { return m_max; }
    void setMax(int max);
    int MaxDigits() const { return m_digits; }
    void setMaxDigits(int digits); // the largest value typed has at most this many digits

private:
    void applyLimit();

    int m_max = 999;
    int m_digits = 0; // 0: no limit of digits
};

// A colour swatch; a click offers the colour chooser.
class OrvColor : public QToolButton {
    Q_OBJECT
public:
    explicit OrvColor(QWidget *parent = nullptr);

    QColor Value() const { return m_color; }
    void setValue(const QColor &color);

signals:
    void ValueChanged();

private:
    void choose();

    QColor m_color = Qt::white;
};

} // namespace controls
