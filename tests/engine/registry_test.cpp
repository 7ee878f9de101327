/*
 * Checks that a component's operations and fields can be reached by name, with loosely typed
 * values converted or refused. Each test puts a Recorder on an object in a fresh world, then reads
 * its members to see what really happened.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/Recorder.h"

using engine::Value;
using engine::ValueList;
using testing_support::Recorder;

namespace {

TEST(Registry, CallsOperationsByNameWithConvertedArguments) {
  engine::World w;
  auto& r = w.createObject("o").addComponent<Recorder>();
  ASSERT_NE(r.typeInfo(), nullptr);
  EXPECT_EQ(r.typeName(), "Recorder");
  EXPECT_TRUE(r.call("Ping"));
  EXPECT_TRUE(r.call("Add", {Value(5)}));
  EXPECT_TRUE(r.call("Add", {Value(2.0)})) << "a whole decimal converts to an integer";
  // 5 + 2: both calls took effect, the second from a decimal.
  EXPECT_EQ(r.value, 7);
  Value out;
  EXPECT_TRUE(r.call("Twice", {Value(21)}, &out));
  EXPECT_EQ(out.as<std::int64_t>(), 42);
  EXPECT_TRUE(r.call("Say", {Value("hi there")}));
  EXPECT_EQ(r.lastArg, "hi there");
}

TEST(Registry, WrongArgumentsOrUnknownNamesFailWithAnErrorLine) {
  engine::World w;
  auto& r = w.createObject("o").addComponent<Recorder>();
  // Empty the log first, so the "Nope" found below comes from this test.
  engine::log::clear();
  EXPECT_FALSE(r.call("Add", {Value("seven")}));
  EXPECT_FALSE(r.call("Add", {Value(2.5)}));
  EXPECT_FALSE(r.call("Add"));
  EXPECT_FALSE(r.call("Nope"));
  // A refused call must not run in part: value is still untouched.
  EXPECT_EQ(r.value, 0);
  EXPECT_TRUE(engine::log::contains("Nope"));
}

TEST(Registry, FieldsReadAndWrite) {
  engine::World w;
  auto& r = w.createObject("o").addComponent<Recorder>();
  const engine::FieldInfo* f = r.typeInfo()->findField("value");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->set(r, Value(9)));
  EXPECT_EQ(f->get(r).as<std::int64_t>(), 9);
  EXPECT_FALSE(f->set(r, Value("x")));
  // The failed write leaves the earlier 9 in place.
  EXPECT_EQ(r.value, 9);
}

}  // namespace
