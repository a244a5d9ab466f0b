// A product's picture through its editor: real BMP, ICO, JPEG and GIF files chosen through the
// scripted file chooser and shown, the documents-folder rule with its copy question, the message
// for a file that cannot be loaded, removing, the preview through the desktop and what the save
// writes.
#include "ProductFixture.h"

#include "masterdata/ProductPicture.h"
#include "masterdata/dokSWPRO.h"
#include "masterdata/karSWPRO.h"
#include "platform/os/Desktop.h"
#include "platform/scan/Scanner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

using masterdata::dokSWPRO;

class RecordingDesktop : public os::Desktop {
public:
    explicit RecordingDesktop(QStringList &opened) : m_opened(opened) {}
    bool openFile(const QString &path) override
    {
        m_opened << path;
        return true;
    }

private:
    QStringList &m_opened;
};

class ProductPicture : public ProductFixture {
protected:
    void SetUp() override
    {
        ProductFixture::SetUp();
        ASSERT_TRUE(documents.isValid() && elsewhere.isValid());
        shell::settings().FolderDokumenty = documents.path();
        os::setDesktop(std::make_unique<RecordingDesktop>(opened));
        product = addProduct(QStringLiteral("Obraz"), towary, {{"Symbol", "OB"}});
    }
    void TearDown() override
    {
        os::setDesktop(nullptr);
        ProductFixture::TearDown();
    }

    dokSWPRO *openEditor()
    {
        EXPECT_TRUE(shell::runCommand(QStringLiteral("mnuSloProdukty")));
        auto *kar = qobject_cast<masterdata::karSWPRO *>(shell::findWindow(QStringLiteral("karSWPRO")));
        kar->cmdPopraw_Click();
        return qobject_cast<dokSWPRO *>(shell::findWindow(QStringLiteral("dokSWPRO")));
    }
    // A picture of 16 x 12 pixels written in the format of the file's extension.
    static QString picture(const QTemporaryDir &folder, const QString &name)
    {
        QImage image(16, 12, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = folder.filePath(name);
        if (name.endsWith(QLatin1String(".gif")))
            EXPECT_EQ(scan::saveGif(image, path).status, scan::Saved::Ok);
        else
            EXPECT_TRUE(image.save(path)) << name.toStdString();
        return path;
    }
    static bool showsPicture(const dokSWPRO &card)
    {
        return !card.picRysunek->pixmap().isNull() && card.cmdPodglad->isEnabled();
    }

    QTemporaryDir documents;
    QTemporaryDir elsewhere;
    QStringList opened;
    qint32 product = 0;
};

TEST_F(ProductPicture, EveryOfferedKindIsShownAndAFileInTheDocumentsFolderIsKeptByTheMarker)
{
    dokSWPRO *card = openEditor();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->cmdPodglad->isEnabled());
    for (const char *name : {"rys.png", "rys.bmp", "rys.ico", "rys.jpg", "rys.gif"}) {
        script.path(picture(documents, QString::fromLatin1(name)));
        card->cmdRysunek->click();
        EXPECT_TRUE(showsPicture(*card)) << name;
        EXPECT_EQ(card->picturePath(), QStringLiteral("<Dokumenty>\\") + QString::fromLatin1(name));
        EXPECT_EQ(card->picRysunek->toolTip(), card->picturePath());
    }
    const ui::Request &chooser = script.asked().front();
    EXPECT_EQ(chooser.kind, ui::Kind::OpenFile);
    EXPECT_EQ(chooser.file.title, QStringLiteral("Wskaż plik rysunku"));
    EXPECT_EQ(chooser.file.folder, documents.path());
    EXPECT_EQ(chooser.file.filter,
              QStringLiteral("Pliki grafiki (*.png;*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.gif)|"
                             "*.png;*.bmp;*.ico;*.wmf;*.jpg;*.jpeg;*.gif|Wszystkie pliki (*.*)|*.*"));
    EXPECT_TRUE(chooser.file.mustExist);
    EXPECT_EQ(script.asked().size(), 5u); // no copy question

    card->cmdPodglad->click();
    EXPECT_EQ(opened, QStringList{QDir(documents.path()).filePath(QStringLiteral("rys.gif"))});
    card->cmdZapisz->click();
    EXPECT_EQ(column(product, "Rysunek").toString(), QStringLiteral("<Dokumenty>\\rys.gif"));

    // The folder moved with its files: the stored path finds the picture there.
    QTemporaryDir moved;
    ASSERT_TRUE(QFile::copy(QDir(documents.path()).filePath(QStringLiteral("rys.gif")),
                            moved.filePath(QStringLiteral("rys.gif"))));
    shell::settings().FolderDokumenty = moved.path();
    openEditor();
    EXPECT_TRUE(showsPicture(*card));
}

TEST_F(ProductPicture, AFileElsewhereIsCopiedOnYesUnderAFreeNameOrKeptByItsPathOnNo)
{
    dokSWPRO *card = openEditor();
    picture(documents, QStringLiteral("logo.jpg")); // another record's file of the same name
    const QString chosen = picture(elsewhere, QStringLiteral("logo.jpg"));
    script.path(chosen).answer(ui::Answer::Yes);
    card->cmdRysunek->click();
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[1].text, QString::fromUtf8(masterdata::PictureCopyQuestion));
    EXPECT_EQ(script.asked()[1].defaultButton, ui::Answer::Yes);
    EXPECT_EQ(card->picturePath(), QStringLiteral("<Dokumenty>\\logo_1.jpg"));
    EXPECT_TRUE(QFile::exists(QDir(documents.path()).filePath(QStringLiteral("logo_1.jpg"))));
    EXPECT_TRUE(showsPicture(*card));

    script.path(chosen).answer(ui::Answer::No);
    card->cmdRysunek->click();
    EXPECT_EQ(card->picturePath(), chosen);

    // Without a documents folder every file keeps its full path, and nothing is asked.
    shell::settings().FolderDokumenty.clear();
    script.path(chosen);
    card->cmdRysunek->click();
    EXPECT_EQ(card->picturePath(), chosen);
    EXPECT_EQ(script.asked().size(), 5u);

    // A cancelled chooser changes nothing; removing empties the path and counts as a change.
    script.cancel();
    card->cmdRysunek->click();
    EXPECT_EQ(card->picturePath(), chosen);
    card->cmdLogoUsun->click();
    EXPECT_TRUE(card->picturePath().isEmpty());
    EXPECT_FALSE(card->cmdPodglad->isEnabled());
    script.answer(ui::Answer::Yes);
    card->cmdAnuluj->click();
    EXPECT_EQ(script.asked().back().text, QStringLiteral("Dane zostały zmienione. Zapisać zmiany?"));
    EXPECT_FALSE(column(product, "Rysunek").isNull());
    EXPECT_EQ(column(product, "Rysunek").toString(), QString());
}

TEST_F(ProductPicture, AFileThatCannotBeLoadedIsToldAndAStoredPathSurvivesTheSave)
{
    dokSWPRO *card = openEditor();
    // A damaged file chosen now: the message, and the path is dropped.
    const QString damaged = elsewhere.filePath(QStringLiteral("zepsuty.jpg"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF not a picture");
    file.close();
    shell::settings().FolderDokumenty.clear();
    script.path(damaged);
    card->cmdRysunek->click();
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[1].text, masterdata::pictureLoadMessage(damaged));
    EXPECT_EQ(script.asked()[1].icon, ui::Icon::Information);
    EXPECT_TRUE(card->picturePath().isEmpty());
    EXPECT_FALSE(card->cmdPodglad->isEnabled());
    script.answer(ui::Answer::No); // the dropped choice counts as a change
    card->cmdAnuluj->click();

    // A stored picture whose folder is not there: told, not shown, yet kept by the save.
    base().execute(QStringLiteral("UPDATE swpro SET Rysunek = '<Dokumenty>\\brak.bmp' WHERE Indpro = ?"), {product});
    shell::settings().FolderDokumenty = documents.filePath(QStringLiteral("odłączony"));
    ui::Script answers;
    openEditor();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked().front().text,
              masterdata::pictureLoadMessage(
                  QDir(documents.filePath(QStringLiteral("odłączony"))).filePath(QStringLiteral("brak.bmp"))));
    EXPECT_EQ(card->picturePath(), QStringLiteral("<Dokumenty>\\brak.bmp"));
    EXPECT_TRUE(card->picRysunek->pixmap().isNull());
    EXPECT_FALSE(card->cmdPodglad->isEnabled());
    card->cmdPodglad->click();
    EXPECT_TRUE(opened.isEmpty());
    card->cmdZapisz->click();
    EXPECT_EQ(column(product, "Rysunek").toString(), QStringLiteral("<Dokumenty>\\brak.bmp"));
}

} // namespace
