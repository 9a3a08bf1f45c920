// A window's listing state: what a failure refuses, and what ends the refusal.
#include "Errors.h"
#include "ListingState.h"
#include "MessageBox.h"
#include "TestMain.h"

#include <QtTest>

using core::ListingState;
using platform::DialogQueue::shown;

namespace
{

void fails()
{
    throw platform::RuntimeError(3011, QStringLiteral("The table is gone."));
}

void runs() {}

ListingState state()
{
    return ListingState(QStringLiteral("العمليات"), QStringLiteral("التعديل"), QStringLiteral("أعد البحث"));
}

} // namespace

class TestListingState : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        platform::DialogQueue::enable();
        platform::DialogQueue::clear();
    }

    // The rest of a listing's rows arriving later: a failure among them refuses, as a listing's, but
    // rows that arrive well do not make up for a listing that failed before them.
    void laterPartsOfAListing()
    {
        ListingState listing = state();
        QVERIFY(listing.runLaterPart("rest", runs));
        QVERIFY(!listing.failed());

        QVERIFY(!listing.runLaterPart("rest", fails));
        QVERIFY(listing.failed());
        QCOMPARE(shown().size(), 1);
        QVERIFY(shown().at(0).prompt.contains(QStringLiteral("The table is gone.")));

        QVERIFY(listing.runLaterPart("rest", runs));
        QVERIFY(listing.failed());
        QVERIFY(listing.refuses());
        QCOMPARE(shown().size(), 2);

        QVERIFY(listing.list("relist", runs));
        QVERIFY(!listing.failed());
        QVERIFY(!listing.refuses());
        QCOMPARE(shown().size(), 2);
    }
};

SURBELAN_TEST_MAIN(TestListingState)
#include "TestListingState.moc"
