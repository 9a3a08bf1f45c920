#pragma once

namespace platform
{

class GridStore;

// Reorders rows [first, last] of a grid's cells by columns [firstCol, lastCol], the leftmost first,
// ascending or in the exact reverse; rows that compare equal keep their order. Two cells compare as
// numbers when both hold one; numbers come before texts, and texts compare in the Arabic collation.
void sortGridRows(GridStore& store, int first, int last, int firstCol, int lastCol, bool ascending);

} // namespace platform
