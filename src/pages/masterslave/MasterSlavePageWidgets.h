// Adds the widget classes of the masterslave pages' forms to the UI loader's table.
#pragma once

void RegisterMasterSlavePageWidgets();
