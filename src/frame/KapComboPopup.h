// A combo box whose popup list is a plain QListView (the style sheet's item
// rules then reach its rows), made when the popup is first about to open: a
// combo's popup container built under a style sheet costs about a
// millisecond, and most boxes of a page are never opened.
#pragma once

#include "KapSettingGlobal.h"

class QComboBox;

KAPSETTING_EXPORT void SetPlainListViewWhenOpened(QComboBox* combo);
