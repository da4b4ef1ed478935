/*
 * Tests for FTList and cPtrList: sorted and positioned inserts, removal, truncation and moves.
 * Ownership is checked through destructor counts and the live-object count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ftlist.h"
#include "base/liveobjects.h"
#include "base/ptrlist.h"

namespace {

// Counts its own destruction through deaths when a counter is given, and sorts by key.
struct cKeyed : FTElement<cKeyed> {
  cKeyed(int32_t k, char n, int* deaths = nullptr) : key(k), name(n), deaths_(deaths) {}
  ~cKeyed() override {
    if (deaths_) ++*deaths_;
  }
  int32_t sortKey() const override { return key; }
  int32_t key;
  char name;
  int* deaths_;
};

// Builds a string of the element names in list order, so a test can check the order in one string.
std::string names(const FTList<cKeyed>& list) {
  std::string s;
  for (const cKeyed& e : list) s += e.name;
  return s;
}

}  // namespace

TEST(FTListTest, SortedInsertKeepsInsertionOrderOfEqualKeys) {
  FTList<cKeyed> list;
  for (auto [k, n] : std::vector<std::pair<int, char>>{{5, 'a'}, {1, 'b'}, {5, 'c'}, {-3, 'd'}, {9, 'e'}, {5, 'f'}})
    list.insertSorted(std::make_unique<cKeyed>(k, n));
  // The sorted order is d(-3), b(1), then a, c, f, which all have key 5 and keep the order they
  // were added in, and finally e(9), giving "dbacfe".
  EXPECT_EQ(names(list), "dbacfe");
  // With several nodes on key 5, findByKey returns the first, 'a'.
  EXPECT_EQ(list.findByKey(5)->name, 'a');
  EXPECT_EQ(list.findByKey(7), nullptr);
  EXPECT_EQ(list.count(), 6);
}

TEST(FTListTest, InsertBeforeRemoveTruncateAndOwnership) {
  int deaths = 0;
  {
    FTList<cKeyed> list;  // owning by default
    cKeyed* a = list.insert(std::make_unique<cKeyed>(0, 'a', &deaths));
    cKeyed* c = list.insert(std::make_unique<cKeyed>(0, 'c', &deaths));
    list.insert(std::make_unique<cKeyed>(0, 'b', &deaths), c);
    list.insert(std::make_unique<cKeyed>(0, '0', &deaths), a);  // in front of the first
    cKeyed* d = list.insert(std::make_unique<cKeyed>(0, 'd', &deaths));
    EXPECT_EQ(names(list), "0abcd");
    EXPECT_EQ(list.first()->name, '0');

    list.setCursor(d);
    list.remove(d);  // removing the cursor moves it to the new last node
    // The list owns its elements, so remove destroyed d.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(list.cursor(), c);
    EXPECT_EQ(list.last(), c);

    cKeyed* b = list.first()->nextElement()->nextElement();
    ASSERT_EQ(b->name, 'b');
    list.truncateFrom(b);
    EXPECT_EQ(names(list), "0a");
    EXPECT_EQ(list.last(), a);
    EXPECT_EQ(a->next, nullptr);
    // Truncating from b deleted b and c, which together with d makes three.
    EXPECT_EQ(deaths, 3);

    // Lives on the stack; because it is not in the list, truncateFrom must not delete it.
    cKeyed stranger(0, 'x');
    list.truncateFrom(&stranger);  // not in the list: nothing happens
    EXPECT_EQ(names(list), "0a");
    EXPECT_FALSE(list.contains(&stranger));
    EXPECT_TRUE(list.contains(a));
  }
  // The list's destructor deleted the remaining '0' and 'a'.
  EXPECT_EQ(deaths, 5);  // the destructor cleared the rest
}

TEST(FTListTest, NonOwningListLeavesElementsAlive) {
  int deaths = 0;
  cKeyed a(1, 'a', &deaths), b(2, 'b', &deaths);
  {
    FTList<cKeyed> list(false);
    list.insertSorted(&b);
    list.insertSorted(&a);
    EXPECT_EQ(names(list), "ab");
    list.remove(&a);
    list.clear();
  }
  EXPECT_EQ(deaths, 0);
  // The elements are on the stack; clear unlinked them and reset their links without deleting
  // them.
  EXPECT_EQ(a.next, nullptr);
  EXPECT_EQ(b.previous, nullptr);
}

TEST(PtrListTest, LinksCountsAndMoves) {
  int v[4] = {0, 1, 2, 3};
  cPtrList<int> list;
  list.append(&v[1]);
  list.append(&v[2]);
  list.prepend(&v[0]);
  list.insertBefore(list.find(&v[2]), &v[3]);
  auto collect = [&] {
    std::vector<int> out;
    for (int* p : list) out.push_back(*p);
    return out;
  };
  // insertBefore(find(&v[2])) placed 3 just ahead of 2.
  EXPECT_EQ(collect(), (std::vector<int>{0, 1, 3, 2}));
  EXPECT_EQ(list.count(), 4);
  list.moveToTail(list.find(&v[0]));
  list.moveToHead(list.find(&v[2]));
  // {0,1,3,2} becomes {1,3,2,0} after moveToTail(0), then {2,1,3,0} after moveToHead(2).
  EXPECT_EQ(collect(), (std::vector<int>{2, 1, 3, 0}));
  EXPECT_TRUE(list.removeData(&v[3]));
  EXPECT_FALSE(list.removeData(&v[3]));
  EXPECT_EQ(list.head()->data, &v[2]);
  EXPECT_EQ(list.tail()->data, &v[0]);
  EXPECT_EQ(list.tail()->previous->data, &v[1]);
  EXPECT_EQ(list.count(), 3);
}

TEST(PtrListTest, OwningListDeletesDataAndTheCountHasALimit) {
  // The list, its nodes and each cThing are all live objects, and the released pointer is
  // destroyed when its scope ends, so the count returns to where it started.
  const int64_t before = liveObjectCount();
  {
    struct cThing : cLiveObject {};
    cPtrList<cThing, true> owned;
    owned.append(std::make_unique<cThing>());
    owned.append(std::make_unique<cThing>());
    auto kept = owned.release(owned.head());
    EXPECT_EQ(owned.count(), 1);
    EXPECT_NE(kept, nullptr);
  }
  EXPECT_EQ(liveObjectCount(), before);

  int x = 0;
  cPtrList<int> full;
  // kMaxCount is 65535, so exactly that many appends succeed.
  for (int i = 0; i < cPtrList<int>::kMaxCount; ++i) ASSERT_NE(full.append(&x), nullptr);
  EXPECT_EQ(full.append(&x), nullptr);  // a 16-bit count cannot grow further
  EXPECT_EQ(full.count(), cPtrList<int>::kMaxCount);
}
