#pragma once

// Correcting and deleting a listed movement, shared by the daily journal and the search window.
//
// A window that lists single rows of Main in a grid (the row's ID in the grid's last column) and
// carries the two entry field sets describes itself in a CorrectionSite and makes one Corrections
// beside its controls. Its four buttons then run the four handlers:
//
//   cmdUpdate      -> cmdUpdate_Click      rewrites the current row from the credit fields (index 1)
//   cmdUpdateCash  -> cmdUpdateCash_Click  rewrites the current row from the cash fields (index 0)
//   cmdDelete      -> cmdDelete_Click      deletes the current row of a credit listing
//   cmdDeleteCash  -> cmdDeleteCash_Click  deletes the current row of a cash listing
//
// Each runs its checks, asks Yes/No, writes one statement, relists through the site's relist, shows
// the completion flash when a row changed, and makes the same row (correction) or the row above it
// (deletion) current at the kept top row. A correction writes only when the grid's current row is the
// row its field set loaded last, so one row's values never overwrite another row; when another row
// is current it asks for the row to be selected again. A failed write says why and keeps every
// field. While the window's last listing failed, every handler refuses with that failure.
//
// The search window fills the site like this:
//
//   CorrectionSite site;
//   site.grid = msfView;
//   site.cash = <its framCash field set>;
//   site.credit = <its framFuture field set>;
//   site.date = dtpDay; // the edit page's picker
//   site.relist = [this](int throughRow) {
//       datView->refreshInSlices(throughRow + FirstListed);
//       core::FormatMoveGraid(msfView, optCash->isChecked());
//   };
//   site.listing = &m_listing;
//   site.style = CorrectionStyle::search();
//   m_corrections = new Corrections(site, this);

#include "StockCheck.h"

#include <QObject>
#include <QString>
#include <functional>

namespace platform
{
class DatePicker;
class FlexGrid;
} // namespace platform

namespace core
{
class ListingState;
}

namespace journal
{

class EntryFields;

// What the journal's and the search window's corrections do differently.
struct CorrectionStyle {
    // The journal ends a credit correction on the caption row before any check; the search window
    // runs the field checks there and ends at the row key.
    bool creditStopsOnCaptionRow = true;
    // Rows of a cash listing that are not movements beyond the caption row: the journal's balance
    // rows. A cash listing with no more rows than these holds nothing to correct or delete.
    int cashListingExtraRows = 1;
    // What comes between the first value and "cash=" in the UPDATE statements.
    QString cashSeparator = QStringLiteral(",");
    // The journal asks before a shortage; the search window refuses it.
    ShortStock shortStock = ShortStock::Ask;

    static CorrectionStyle journal();
    static CorrectionStyle search();
};

// The window's parts that a correction reads and drives.
struct CorrectionSite {
    platform::FlexGrid* grid = nullptr;
    EntryFields* cash = nullptr;   // index 0
    EntryFields* credit = nullptr; // index 1
    // The date a correction writes: the journal's day, or the search window's edit-page picker.
    platform::DatePicker* date = nullptr;
    // Lists the grid's current statement again and lays it out, at least through the grid row given
    // (the row to make current, or the top row kept) and a screen of rows below it.
    std::function<void(int throughRow)> relist;
    // The window's listing, which refuses the handlers while it has failed.
    const core::ListingState* listing = nullptr;
    CorrectionStyle style;
};

class Corrections : public QObject
{
    Q_OBJECT
public:
    Corrections(CorrectionSite site, QObject* parent);

public slots:
    void cmdUpdate_Click();
    void cmdUpdateCash_Click();
    void cmdDelete_Click();
    void cmdDeleteCash_Click();

private:
    struct StoredRow;

    qint64 currentKey() const;
    bool holdsMovements(bool cash) const;
    bool refused() const;
    bool otherRowSelected(const EntryFields& f, qint64 key) const;
    StoredRow storedRow(qint64 key, const QString& cls) const;
    bool stockAllows(const EntryFields& f, int takes, int keptCount) const;
    bool mayRewrite(const EntryFields& f, qint64 key) const;
    void update(const QString& sql, const QVariantList& values);
    void remove(bool cash);
    void finish(int changed, int topRow, int row);

    CorrectionSite m_site;
};

} // namespace journal
