#pragma once

#include "KeyPreview.h"

namespace journal
{

// The search window's key preview. Keys typed into its number boxes go through the number filter:
// the boxes named exactly "txtComming", "txtExport", "txtCount", "txtBillNum", "txtPrice", "txtTo",
// "txtFrom" or "txtCoust", with or without an index, so the receipt-number criterion "txtBillNumF"
// takes every key. Enter clicks the default button also while its page is not shown: until the user
// first changes the page, Enter on the edit page runs the advanced search.
class FindKeyPreview : public core::KeyPreview
{
    Q_OBJECT
public:
    explicit FindKeyPreview(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace journal
