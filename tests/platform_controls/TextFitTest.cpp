// The shared rules of the controls: texts shown whole whatever the designed twips, and screen readers
// told the visible text without accelerator marks.
#include "platform/controls/Accessibility.h"
#include "platform/controls/Named.h"
#include "platform/controls/TextFit.h"
#include "platform/controls/Twips.h"

#include <QAccessible>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

TEST(Accelerators, EveryMarkIsTakenOutAndADoubleOneReadsAsOne)
{
    // Pairs are read from the left: in "&&&Plik" the first two marks make one "&" and the third is
    // taken out. A single mark at the very end has no letter to underline and stays.
    const std::pair<QString, QString> cases[] = {
        {"&Nazwy klasyf&ikacji", "Nazwy klasyfikacji"},
        {"Dokumenty &zakupu", "Dokumenty zakupu"},
        {"Ceny && rabaty", "Ceny & rabaty"},
        {"&&&Plik", "&Plik"},
        {"Koniec&", "Koniec&"},
        {"", ""},
    };
    for (const auto &[text, shown] : cases)
        EXPECT_EQ(controls::withoutAccelerators(text), shown) << text.toStdString();
}

TEST(Accessibility, MenuItemsAreAnnouncedWithoutAnyAcceleratorMark)
{
    // Installed before the menu is first asked about, because Qt keeps an interface once it has
    // made it for an object.
    controls::installMenuItemNames();
    QMenuBar bar;
    QMenu *menu = bar.addMenu("&Słowniki");
    QAction *item = menu->addAction("&Nazwy klasyf&ikacji");
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(face->childCount(), 1);
    // The child must stand for the action itself, not merely carry a matching text.
    EXPECT_EQ(face->child(0)->object(), item);
    EXPECT_EQ(face->child(0)->text(QAccessible::Name), "Nazwy klasyfikacji");
    EXPECT_EQ(face->child(0)->role(), QAccessible::MenuItem);
}

TEST(Accessibility, AWindowIsAnnouncedAsAWindowByTheCaptionItHasNow)
{
    controls::installWindowRoles();
    QWidget editor(nullptr, Qt::Window);
    // The object name differs from the caption, so a window announced by its name would fail the
    // checks below.
    editor.setObjectName("dokFADOK");
    editor.setWindowTitle("Dokument sprzedaży [Nowy]");
    editor.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&editor);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), "Dokument sprzedaży [Nowy]");
    editor.setWindowTitle("Dokument sprzedaży [Poprawa]");
    // The caption is read when asked for, not kept from the first query, so the change from Nowy
    // to Poprawa shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&editor)->text(QAccessible::Name), "Dokument sprzedaży [Poprawa]");
    // A window standing over the one it serves is met as a dialog, by its caption too.
    QWidget picker(nullptr, Qt::Tool);
    picker.setObjectName("dajFADOK");
    picker.setWindowTitle("Wczytaj z dokumentu sprzedaży");
    QAccessibleInterface *over = QAccessible::queryAccessibleInterface(&picker);
    EXPECT_EQ(over->role(), QAccessible::Dialog);
    EXPECT_EQ(over->text(QAccessible::Name), "Wczytaj z dokumentu sprzedaży");
    // Dialogs keep the toolkit's own role.
    QDialog dialog;
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
}

// A screen reader may ask for a window before it is placed in the main window's frame: the
// interface made then stays, and still names it by its caption there.
TEST(Accessibility, AWindowAskedForBeforeItStandsInAFrameKeepsItsRoleAndCaptionThere)
{
    controls::installWindowRoles();
    QMdiArea area;
    // Created without a parent, so that it is a window of its own when first asked about;
    // addSubWindow() below hands it to the area, which then deletes it.
    auto *register_ = new QWidget;
    register_->setObjectName("karFADOK");
    register_->setWindowTitle("Dokumenty sprzedaży");
    const QAccessibleInterface *before = QAccessible::queryAccessibleInterface(register_);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->role(), QAccessible::Window);
    // From here the widget is a child of a QMdiSubWindow and no longer a top-level window, yet the
    // role and the caption must hold.
    area.addSubWindow(register_);
    area.show();
    register_->setWindowTitle("Dokumenty sprzedaży - filtr: marzec");
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(register_);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), "Dokumenty sprzedaży - filtr: marzec");
}

TEST(Accessibility, ANamedControlIsAnnouncedByItsTextNotItsName)
{
    QDialog dialog;
    auto *label = controls::named(new QLabel("&Nazwa rejestru", &dialog), "labNazwa");
    auto *box = controls::named(new QLineEdit(&dialog), "txtNazwa");
    // The line edit has no caption of its own; the buddy link is what lets it be announced by the
    // label's text.
    label->setBuddy(box);
    auto *button = controls::pushButton(&dialog, "cmdDalej", "&Dalej >");
    EXPECT_EQ(button->objectName(), "cmdDalej");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), "Dalej >");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), "Nazwa rejestru");
}

TEST(TextFit, APlacedLabelGrowsUntilItsTextShowsAndARightAlignedOneGrowsLeft)
{
    QDialog dialog;
    auto *left = new QLabel("Źródło błędu", &dialog);
    // At 15 twips to a pixel this is 20 by 10 pixels, far too small for the text, so the label has
    // to grow while its left edge stays at 135.
    controls::placeTwips(left, QRect(2025, 2475, 300, 150));
    EXPECT_EQ(left->x(), controls::twipsToPixels(2025));
    EXPECT_TRUE(controls::textShortfall(left).isNull());

    auto *right = new QLabel("Źródło błędu", &dialog);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls::placeTwips(right, QRect(2025, 2475, 300, 210));
    // QRect::right() is the last pixel inside, one short of the edge, hence the + 1. The designed
    // right edge, 2325 twips or pixel 155, stays put, so the extra width went to the left.
    EXPECT_EQ(right->geometry().right() + 1, controls::twipsToPixels(2025 + 300));
    EXPECT_TRUE(controls::textShortfall(right).isNull());

    // A designed size larger than the text needs is kept.
    auto *wide = new QLabel("Nr", &dialog);
    controls::placeTwips(wide, QRect(0, 0, 3000, 600));
    EXPECT_EQ(wide->size(), QSize(200, 40));
}

TEST(TextFit, ACutTextIsMeasuredForEveryKindOfCaption)
{
    QDialog dialog;
    // These controls live on the stack though the dialog is their parent. Declared after it, they
    // are destroyed first and take themselves off its list of children, so nothing is deleted
    // twice.
    QLabel label("Sprzedaż krajowa", &dialog);
    QPushButton button("&Szczegóły", &dialog);
    QCheckBox check("Zapisuj błędy do pliku", &dialog);
    for (QWidget *control : std::initializer_list<QWidget *>{&label, &button, &check}) {
        // The size passed in is what the text is measured against, not the control's present size.
        // The height is the same in both calls, so only the width decides: 20 pixels cut each
        // caption, 400 do not.
        EXPECT_GT(controls::textShortfall(control, QSize(20, 40)).width(), 0) << control->metaObject()->className();
        EXPECT_TRUE(controls::textShortfall(control, QSize(400, 40)).isNull()) << control->metaObject()->className();
    }
    QLabel empty(&dialog);
    // With no text there is nothing to cut, however small the size.
    EXPECT_TRUE(controls::textShortfall(&empty, QSize(1, 1)).isNull());
}

TEST(TextFit, EveryTabShowsWithoutScrolling)
{
    QDialog dialog;
    auto *tabs = controls::named<QTabWidget>("tabRej", &dialog);
    for (const char *caption : {"Dokumenty", "VAT", "Numeracja", "Ustawienia początkowe", "Stopka", "Kasa"})
        tabs->addTab(new QWidget, QString::fromUtf8(caption));
    // QTabWidget by itself may be narrowed until its bar needs scroll buttons; a least width of
    // the whole bar rules that out.
    EXPECT_GE(tabs->minimumSizeHint().width(), tabs->tabBar()->sizeHint().width());
}

TEST(TextFit, ColumnsAreNeverNarrowerThanTheirCaptions)
{
    QTableWidget grid(0, 3);
    // Called before the captions are set, so the widening must also follow labels that come later.
    controls::named(&grid, "grid");
    grid.horizontalHeader()->setDefaultSectionSize(20);
    grid.setColumnWidth(2, 0); // hidden on purpose
    grid.setHorizontalHeaderLabels({"Symbol", "Nazwa dokumentu", "Dokument VAT"});
    QHeaderView *header = grid.horizontalHeader();
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
    EXPECT_GE(header->sectionSize(1), header->sectionSizeHint(1));
    // A width of zero means hidden and must not be widened to fit "Dokument VAT".
    EXPECT_EQ(header->sectionSize(2), 0);

    // A designed width is the least; a caption that needs more gets it.
    controls::setColumnWidthTwips(grid, 0, 3000);
    EXPECT_EQ(grid.columnWidth(0), 200);
    // 150 twips are 10 pixels, less than the caption needs, so the caption's width wins; the 3000
    // twips above, 200 pixels, were enough and are kept as they are.
    controls::setColumnWidthTwips(grid, 1, 150);
    EXPECT_EQ(grid.columnWidth(1), controls::captionWidth(*header, 1));
    // Zero hides the column and is not raised to the caption's width.
    controls::setColumnWidthTwips(grid, 1, 0);
    EXPECT_EQ(grid.columnWidth(1), 0);
}

// A caption's width is kept once measured; whatever else sizes the section is measured again.
TEST(TextFit, ACaptionsKeptWidthFollowsWhatTheSectionIsDrawnWith)
{
    const auto bigFont = [](QTableWidget &grid) {
        QFont font = grid.font();
        font.setPointSize(font.pointSize() * 2);
        grid.horizontalHeader()->setFont(font);
    };
    const auto boldItem = [](QTableWidget &grid) {
        QFont font = grid.font();
        font.setPointSize(font.pointSize() * 3);
        grid.horizontalHeaderItem(0)->setFont(font);
    };
    // Each change touches one thing the section's size depends on: text, header font, the item's
    // own font, sort arrow, least width or style sheet. The first changes nothing and checks that
    // the kept width is right to begin with.
    const std::vector<std::pair<const char *, std::function<void(QTableWidget &)>>> changes = {
        {"none", [](QTableWidget &) {}},
        {"longer text", [](QTableWidget &grid) { grid.setHorizontalHeaderLabels({"Nazwa dokumentu sprzedaży"}); }},
        {"header font", bigFont},
        {"caption's own font", boldItem},
        {"sort indicator", [](QTableWidget &grid) { grid.horizontalHeader()->setSortIndicatorShown(true); }},
        {"least width", [](QTableWidget &grid) { grid.horizontalHeader()->setMinimumSectionSize(300); }},
        {"style sheet", [](QTableWidget &grid) { grid.setStyleSheet("QHeaderView::section { padding: 0 40px; }"); }},
    };
    for (const auto &[change, apply] : changes) {
        QTableWidget first(0, 1);
        first.setHorizontalHeaderLabels({"Nazwa"});
        controls::captionWidth(*first.horizontalHeader(), 0); // kept for the plain header
        // A second grid with the same caption, so a width kept by the text alone would be found
        // again and be wrong once the change is applied.
        QTableWidget grid(0, 1);
        grid.setHorizontalHeaderLabels({"Nazwa"});
        apply(grid);
        const QHeaderView &header = *grid.horizontalHeader();
        // Qt's own hint is the measure: the kept width must equal it under every change.
        EXPECT_EQ(controls::captionWidth(header, 0), header.sectionSizeHint(0)) << change;
    }
}

TEST(TextFit, AFixedWindowIsNeverSmallerThanItsLayoutNeeds)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Ten program jest chroniony prawem autorskim i wieloma innymi prawami"));
    // 600 by 300 twips come to 40 by 20 pixels, much narrower than the long label in the layout,
    // so the fixed width has to give way to the layout's minimum.
    controls::setFixedSizeTwips(&dialog, 600, 300);
    EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
    EXPECT_GE(dialog.height(), 20);
}

} // namespace

// A combo box is announced by its label, as every box is, its choice or typing being its value; with
// neither label nor description it is still announced by what it shows.
TEST(Accessibility, AComboBoxIsAnnouncedByItsLabelAndItsChoiceIsItsValue)
{
    controls::installComboNames();
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new QComboBox(&dialog);
    form->addItems({"przelew", "gotówka"});
    auto *days = new QComboBox(&dialog);
    days->setEditable(true);
    days->addItems({"14", "30"});
    auto *bare = new QComboBox(&dialog);
    bare->addItem("PLN");
    layout->addWidget(controls::labelFor("&Forma płatności", form));
    layout->addWidget(form);
    layout->addWidget(controls::labelFor("&Dni", days));
    layout->addWidget(days);
    layout->addWidget(bare);
    dialog.show();
    // A typed text that is not among the entries: the announced value must follow the edit field,
    // not the entry last chosen.
    days->setEditText("21");
    const struct {
        QComboBox *box;
        QString name, value;
        int parts;
    } cases[] = {{form, "Forma płatności", "przelew", 1}, {days, "Dni", "21", 2}, {bare, "PLN", "PLN", 1}};
    for (const auto &one : cases) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(one.box);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        EXPECT_EQ(face->text(QAccessible::Name), one.name);
        EXPECT_EQ(face->text(QAccessible::Value), one.value);
        ASSERT_EQ(face->childCount(), one.parts) << one.name.toStdString();
        EXPECT_EQ(face->child(0)->object(), one.box->view());
        // The last child has to map back to its own index, so a screen reader can walk the
        // children in both directions.
        EXPECT_EQ(face->indexOfChild(face->child(one.parts - 1)), one.parts - 1);
    }
    // Focus in an editable box sits in the inner line edit, so that must carry the label as well.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(days->lineEdit())->text(QAccessible::Name), "Dni");
    // A screen reader's press opens the list.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(form);
    face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(form->view()->isVisible());
    EXPECT_TRUE(face->state().expanded);
    // The list opened by the action is closed again before the dialog is destroyed.
    form->hidePopup();
}
