/*
 * Reports the keepers' live lists as JSON for the automation dump without changing them. Register
 * ties each field name to DumpState, which looks up the keeper again on every request, so no
 * keeper pointer is held between dumps.
 */
#include "block/board_items/items_automation.h"

#include "block/board_items/bomb.h"
#include "block/board_items/rocket.h"
#include "block/board_items/time_add.h"
#include "platform/automation.h"

namespace block {

namespace specials_automation {

namespace {

eng::Json Counted(int i, int j, int count, bool isEat) {
  eng::Json o = eng::Json::MakeObject();
  o.Set("i", i);
  o.Set("j", j);
  o.Set("count", count);
  o.Set("isEat", isEat);
  return o;
}

}  // namespace

// Without a keeper the list fields give an empty array and "fliers" gives 0; an unknown name gives
// a default Json.
eng::Json DumpState(const std::string& field) {
  eng::Json list = eng::Json::MakeArray();
  if (field == "bombs") {
    if (PoolsBomb::instance)
      for (const Bomb* b : PoolsBomb::instance->listBomb.Items())
        list.Push(Counted(b->IBomb, b->JBomb, b->Count, b->IsEat));
    return list;
  }
  if (field == "addTimes") {
    if (PoolAddTime::instance)
      for (const TimeAdd* m : PoolAddTime::instance->listAddTime.Items())
        list.Push(Counted(m->IAddTime, m->JAddTime, m->Count, m->IsEat));
    return list;
  }
  if (field == "rockets") {
    if (PoolsRocket::instance) {
      for (const Rocket* r : PoolsRocket::instance->pooledObjects.Items()) {
        eng::Json o = eng::Json::MakeObject();
        o.Set("i", r->IRocket);
        o.Set("j", r->JRocket);
        list.Push(std::move(o));
      }
    }
    return list;
  }
  // Delayed launches are not in this number; the keeper counts those in pendingLaunches.
  if (field == "fliers") return PoolsRocket::instance ? PoolsRocket::instance->rocketFlyObjects.Count() : 0;
  return eng::Json();
}

void Register() {
  static bool done = false;
  // BuildKeepers calls this each time it runs, so the flag keeps the fields from being registered
  // twice.
  if (done) return;
  done = true;
  for (const char* field : {"bombs", "rockets", "fliers", "addTimes"}) {
    const std::string name = field;
    eng::automation::RegisterDumpField(name, [name] { return DumpState(name); });
  }
}

}  // namespace specials_automation

}  // namespace block
