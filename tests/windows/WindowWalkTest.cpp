// Every window of the catalogue opened offscreen over a real database, each state of its tour and
// each page of its tabs and stacks shown in turn, and checked: the caption as given, every text
// whole, every control announced by its text or its label, and no control of it left outside every
// window (a page whose boxes never show).
#include "WalkFixture.h"
#include "WindowFaults.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabWidget>

namespace walk {

namespace {

// Every stack on the way to the widget shows the page that holds it.
void reveal(QWidget *widget)
{
    for (QWidget *child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(child->parentWidget())) {
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
    }
}

// A control made without a parent is a window of its own that nothing ever shows.
bool strayControl(const QWidget *widget)
{
    if (widget->objectName().startsWith(QLatin1String("qtooltip")))
        return false;
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

class WindowWalk : public WalkFixture, public ::testing::WithParamInterface<const Entry *> {
protected:
    void expectSound(QWidget &shown, const QString &caption, const QString &when)
    {
        settle();
        QStringList faults = windowFaults(shown, caption);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!before.contains(top) && strayControl(top))
                faults << QString::fromLatin1(top->metaObject()->className()) + " " + top->objectName() +
                              " stands outside every window";
        EXPECT_TRUE(faults.isEmpty()) << shown.objectName().toStdString() << " " << when.toStdString() << ":\n  "
                                      << faults.join("\n  ").toStdString();
    }

    QList<QWidget *> before; // the top-level widgets before the window was opened
};

TEST_P(WindowWalk, ShowsItsCaptionAndEveryTextWholeAndNamesEveryControl)
{
    Entry entry = *GetParam();
    entry.caption.replace("<baza>", QFileInfo(file.path()).completeBaseName());
    before = QApplication::topLevelWidgets();
    QWidget *shown = entry.open(*this);
    ASSERT_NE(shown, nullptr);
    shown->show();
    expectSound(*shown, entry.caption, "as opened");
    for (std::size_t step = 0; step < entry.tour.size(); ++step) {
        entry.tour[step](*shown);
        expectSound(*shown, entry.caption, "after step " + QString::number(step + 1));
    }
    for (QStackedWidget *stack : shown->findChildren<QStackedWidget *>()) {
        if (stack->window() != shown)
            continue;
        reveal(stack);
        for (int page = 0; page < stack->count(); ++page) {
            reveal(stack->widget(page));
            expectSound(*shown, entry.caption,
                        "on page " + QString::number(page + 1) + " of " + stack->parentWidget()->objectName());
        }
    }
    EXPECT_TRUE(errors.reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WindowWalk, ::testing::ValuesIn(WalkFixture::catalogue()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

} // namespace walk
