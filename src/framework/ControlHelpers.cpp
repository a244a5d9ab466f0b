#include "framework/ControlHelpers.h"

#include "shell/ErrorReport.h"
#include "shell/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace framework {

namespace {

const char kDataChanged[] = "DataChanged";

enum class Kind { TextBox, Combo, ListBox, RichText, CheckBox, Other };

Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget()))
        return Kind::TextBox;
    if (qobject_cast<const QComboBox *>(w))
        return Kind::Combo;
    if (qobject_cast<const QAbstractItemView *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget()))
        return Kind::ListBox;
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return Kind::RichText;
    if (qobject_cast<const QCheckBox *>(w))
        return Kind::CheckBox;
    return Kind::Other;
}

bool counted(Kind kind)
{
    return kind != Kind::ListBox && kind != Kind::Other;
}

void clear(QWidget *w, Kind kind)
{
    switch (kind) {
    case Kind::TextBox:
        static_cast<QLineEdit *>(w)->clear();
        break;
    case Kind::Combo: {
        auto *combo = static_cast<QComboBox *>(w);
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        break;
    }
    case Kind::ListBox:
        if (auto *view = static_cast<QAbstractItemView *>(w); view->selectionModel())
            view->selectionModel()->clear();
        break;
    case Kind::RichText:
        if (auto *text = qobject_cast<QTextEdit *>(w))
            text->clear();
        else
            static_cast<QPlainTextEdit *>(w)->clear();
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox *>(w)->setCheckState(Qt::Unchecked);
        break;
    case Kind::Other:
        break;
    }
}

QList<QWidget *> controlsOf(QWidget *window)
{
    return window ? window->findChildren<QWidget *>() : QList<QWidget *>();
}

QColor systemColour(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);        // window
    case 0x08: return palette.color(QPalette::Text);        // window text
    case 0x0F: return palette.color(QPalette::Button);      // button face
    case 0x18: return palette.color(QPalette::ToolTipBase); // tooltip background
    default: return palette.color(QPalette::Window);
    }
}

void setTabStop(QWidget *control, bool on)
{
    const Qt::FocusPolicy policy = control->focusPolicy();
    if (policy == Qt::NoFocus)
        return; // a control that never takes the focus has no tab stop
    control->setFocusPolicy(on ? Qt::FocusPolicy(policy | Qt::TabFocus)
                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
}

} // namespace

QColor colourOfNumber(const QString &number)
{
    bool ok = false;
    const qint64 value = number.trimmed().toLongLong(&ok);
    if (!ok || value == 1)
        return {};
    const quint32 bits = quint32(value);
    if (bits & 0x80000000u)
        return systemColour(int(bits & 0xFF));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

void ControlEnable(QWidget *control, bool enabled)
{
    ControlEnable(control, enabled, shell::settings().KolorTla);
}

void ControlEnable(QWidget *control, bool enabled, const QString &kolorTla)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    if (qobject_cast<QCheckBox *>(control))
        return;
    if (!enabled) {
        QColor background = colourOfNumber(kolorTla);
        if (!background.isValid())
            background = QApplication::palette().color(QPalette::Window);
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        QPalette palette = control->palette();
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(QPalette::Disabled, role, background);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(QPalette::Disabled, role, text);
        control->setPalette(palette);
    }
    setTabStop(control, enabled);
}

void FormClear(QWidget *window)
{
    try {
        for (QWidget *w : controlsOf(window))
            clear(w, kindOf(w));
    } catch (...) {
        shell::ErrorReport(QStringLiteral("FormClear"));
    }
}

void FormDataChangedSet(QWidget *window, bool changed)
{
    for (QWidget *w : controlsOf(window))
        if (counted(kindOf(w)))
            setDataChanged(w, changed);
}

bool FormDataChanged(QWidget *window)
{
    for (QWidget *w : controlsOf(window))
        if (counted(kindOf(w)) && dataChanged(w))
            return true;
    return false;
}

void setDataChanged(QWidget *control, bool changed)
{
    control->setProperty(kDataChanged, changed);
}

bool dataChanged(const QWidget *control)
{
    return control->property(kDataChanged).toBool();
}

void trackDataChanged(QWidget *control)
{
    const auto mark = [control] { setDataChanged(control, true); };
    switch (kindOf(control)) {
    case Kind::TextBox:
        QObject::connect(static_cast<QLineEdit *>(control), &QLineEdit::textEdited, control, mark);
        break;
    case Kind::Combo: {
        auto *combo = static_cast<QComboBox *>(control);
        QObject::connect(combo, &QComboBox::activated, control, mark);
        if (combo->lineEdit())
            QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, control, mark);
        break;
    }
    case Kind::RichText:
        if (auto *text = qobject_cast<QTextEdit *>(control))
            QObject::connect(text, &QTextEdit::textChanged, control, mark);
        else
            QObject::connect(static_cast<QPlainTextEdit *>(control), &QPlainTextEdit::textChanged, control, mark);
        break;
    case Kind::CheckBox:
        QObject::connect(static_cast<QCheckBox *>(control), &QCheckBox::clicked, control, mark);
        break;
    case Kind::ListBox:
    case Kind::Other:
        break;
    }
}

} // namespace framework
