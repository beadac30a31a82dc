#pragma once
// Automation of the adverts and analytics: `dump` fields "ads" and "analytics", and the
// script command `ad finish` / `ad close`.
namespace services {

void InstallAutomation();

}  // namespace services
