// Adds the widget classes of the general pages' forms to the UI loader's table.
#pragma once

void RegisterGeneralPageWidgets();
