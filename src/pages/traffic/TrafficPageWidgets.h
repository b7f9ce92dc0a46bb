// Adds the widget classes of the traffic pages' forms to the UI loader's table.
#pragma once

void RegisterTrafficPageWidgets();
