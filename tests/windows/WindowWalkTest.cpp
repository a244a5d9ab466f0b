// Every window of the catalogue opened offscreen over a real database, each state of its tour and
// each page of its tabs and stacks shown in turn, and checked: the caption as given, every text
// whole, every control announced by its text or its label, and no control of it left outside every
// window (a page whose boxes never show).
#include "WindowCatalogue.h"
#include "WindowFaults.h"

#include "registers/RegistersFixture.h"

#include "shell/PrgStan.h"
#include "shell/ValueCombo.h"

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

std::vector<Entry> &WindowCatalogue::entries()
{
    static std::vector<Entry> list;
    return list;
}

WindowCatalogue::Add::Add(std::vector<Entry> list)
{
    for (Entry &entry : list)
        entries().push_back(std::move(entry));
}

namespace {

void settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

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
    return qobject_cast<const QLabel *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

class WindowWalk : public RegistersFixture, public ::testing::WithParamInterface<const Entry *>, public Context {
protected:
    void SetUp() override
    {
        RegistersFixture::SetUp();
        addCurrency("PLN");
        addPurchaseKind("FZ", "Faktura VAT zakupu", true);
        addPeriod(3, 2024);
        const qint32 sales = addSalesRegister("Sprzedaż krajowa");
        const qint32 purchase = addPurchaseRegister("Zakupy krajowe");
        mainWindow(sales, purchase);
        window->cmbBaza()->addEntry(file.path(), "Firma testowa");
        window->cmbBaza()->setValue(file.path());
        shell::ParametryProgramuOdczyt();
        window->cmbOkres()->setValue("3.2024");
        script.always("", ui::Answer::No);
        settle();
    }
    void TearDown() override
    {
        kept.clear();
        RegistersFixture::TearDown();
    }

    shell::mdiMenu &mainWindow() override { return *window; }
    using RegistersFixture::mainWindow;
    db::Database &database() override { return base(); }
    QWidget *keep(std::unique_ptr<QWidget> shown) override
    {
        kept.push_back(std::move(shown));
        return kept.back().get();
    }
    QPrinter &printer() override { return printer_; }

    void expectSound(QWidget &shown, const QString &caption, const QString &when)
    {
        settle();
        QStringList faults = windowFaults(shown, caption);
        for (QWidget *top : QApplication::topLevelWidgets())
            if (!before.contains(top) && strayControl(top))
                faults << QString::fromLatin1(top->metaObject()->className()) + " " + top->objectName()
                              + " stands outside every window";
        EXPECT_TRUE(faults.isEmpty()) << shown.objectName().toStdString() << " " << when.toStdString() << ":\n  "
                                      << faults.join("\n  ").toStdString();
    }

    std::vector<std::unique_ptr<QWidget>> kept;
    QList<QWidget *> before; // the top-level widgets before the window was opened
    QPrinter printer_;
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

INSTANTIATE_TEST_SUITE_P(Catalogue, WindowWalk, ::testing::ValuesIn([] {
                             std::vector<const Entry *> all;
                             for (const Entry &entry : WindowCatalogue::entries())
                                 all.push_back(&entry);
                             return all;
                         }()),
                         [](const ::testing::TestParamInfo<const Entry *> &param) { return param.param->id; });

} // namespace walk
