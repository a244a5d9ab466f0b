// Database parameters: rows of dbpar read with a default and saved cut to the field sizes.
#include "BaseFixture.h"

#include "connection/BasePar.h"

using namespace connection;

class BaseParameters : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        path = database("Firma.mdb");
        ASSERT_TRUE(BaseConnect(path, "", false, false));
    }
    QString path;
};

TEST_F(BaseParameters, AMissingKeyGetsItsDefaultOnceAndAnyCaseFindsIt)
{
    EXPECT_EQ(BaseParRead(BaseCurrent(), "BaseReadOnly", "0"), "0");
    EXPECT_EQ(BaseParRead(BaseCurrent(), "BASEREADONLY", "1"), "0");
    EXPECT_TRUE(BaseParSave(BaseCurrent(), "klucz 'z' apostrofem", "wartość"));
    EXPECT_EQ(BaseParRead(BaseCurrent(), "KLUCZ 'Z' APOSTROFEM", ""), "wartość");
    EXPECT_EQ(queryValue(path, "SELECT Count(*) FROM dbpar").toInt(), 2);
    EXPECT_TRUE(errors.reports().empty());
}

TEST_F(BaseParameters, SavingCutsTheKeyAndTheValueToTheirFields)
{
    const QString key = QString(60, 'k');
    EXPECT_TRUE(BaseParSave(BaseCurrent(), key, QString(300, 'w')));
    EXPECT_TRUE(BaseParSave(BaseCurrent(), key, QString(300, 'x')));
    EXPECT_EQ(BaseParRead(BaseCurrent(), QString(50, 'k'), ""), QString(255, 'x'));
    EXPECT_EQ(queryValue(path, "SELECT Count(*) FROM dbpar").toInt(), 1);
}

// A file opened read-only keeps no new row: a missing key reads as its default and nothing is
// reported; a save there fails and is reported.
TEST_F(BaseParameters, FailuresAreReportedAndGiveTheEmptyText)
{
    BaseCurrent().execute("INSERT INTO dbpar (Indpar) VALUES ('PUSTY')");
    EXPECT_EQ(BaseParRead(BaseCurrent(), "PUSTY", "0"), "");

    ASSERT_TRUE(BaseConnect(path, "", true, false));
    EXPECT_EQ(BaseParRead(BaseCurrent(), "VJOZNACZ", "0"), "0");
    EXPECT_FALSE(BaseParSave(BaseCurrent(), "VJOZNACZ", "1"));
    EXPECT_EQ(queryValue(path, "SELECT Count(*) FROM dbpar").toInt(), 1);
    EXPECT_EQ(errors.procedures(), (QStringList{"BaseParRead", "BaseParSave"}));
}
