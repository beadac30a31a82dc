#pragma once
// The services as the games reach them (platform/services.h), over the ad manager, the ads
// wrapper, analytics, the review prompt and the share manager. ProvideServices() is called once
// by the program's start-up; the objects live for the run.
//
// The components behind them live in the start-up scene and survive scene changes, but a game
// started straight into a mode (or a test scene) has none: then each call does nothing and
// answers "no advert ready / none showing". That is the only place these components are looked
// for.
namespace services {

void ProvideServices();

}  // namespace services
