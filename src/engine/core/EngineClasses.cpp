/*
 * Implements the intrusive lists declared in the header. Items sit between two sentinel nodes,
 * Head and Tail, so linking and unlinking never test for null neighbours. Enumerators come from
 * one free list shared by all containers: the first container built fills it and the last one
 * destroyed frees it. A borrowed enumerator is also linked into its container's Enumerators list,
 * which Remove uses to step it off an item before unlinking. Factory-made items are marked Cached
 * and go back to the container's Cache on removal instead of being deleted.
 */
#include "engine/core/EngineClasses.h"

#include <algorithm>
#include <stdexcept>

// Live containers. The first constructor fills the enumerator pool and the last destructor frees
// it.
int ContainerCount = 0;
// Enumerators made since the pool was last emptied; it sizes the next batch.
int EnumeratorPoolSize = 0;

namespace {

TContainerEnumerator* EnumeratorPool = nullptr;

void MakeEnumerators(int Amount) {
  for (int i = 0; i < Amount; ++i) {
    auto* E = new TContainerEnumerator;
    E->NextEnumerator = EnumeratorPool;
    EnumeratorPool = E;
  }
  EnumeratorPoolSize += Amount;
}

void FreeEnumeratorPool() {
  while (EnumeratorPool) {
    TContainerEnumerator* E = EnumeratorPool;
    EnumeratorPool = E->NextEnumerator;
    delete E;
  }
  EnumeratorPoolSize = 0;
}

}  // namespace

// Head stands for "before the first item": HasCurrent stays true with Current null, and MoveNext
// then goes to Head->Next. Tail ends the walk.
void TContainerEnumerator::PositionOn(TContainerItem* Node) {
  if (Node == Container->Tail) {
    HasCurrent = false;
    Current = nullptr;
  } else if (Node == Container->Head) {
    HasCurrent = true;
    Current = nullptr;
  } else {
    HasCurrent = true;
    Current = Node;
  }
}

// Remove steps the enumerator back to the removed item's Prev, so this yields that item's old
// successor and no item is skipped.
void TContainerEnumerator::MoveNext() {
  if (!HasCurrent) return;
  PositionOn(Current ? Current->Next : Container->Head->Next);
}

// After this the enumerator belongs to the shared pool and must not be used by the caller.
void TContainerEnumerator::Recycle() {
  if (PrevEnumerator)
    PrevEnumerator->NextEnumerator = NextEnumerator;
  else
    Container->Enumerators = NextEnumerator;
  if (NextEnumerator) NextEnumerator->PrevEnumerator = PrevEnumerator;
  Container = nullptr;
  Current = nullptr;
  PrevEnumerator = nullptr;
  NextEnumerator = EnumeratorPool;
  EnumeratorPool = this;
}

TContainer::TContainer() {
  if (++ContainerCount == 1) {
    EnumeratorPoolSize = 0;
    MakeEnumerators(10);
  }
  Head = new TContainerItem;
  Tail = new TContainerItem;
  Head->Next = Tail;
  Tail->Prev = Head;
}

TContainer::TContainer(TContainerItemFactory Factory, int InitialCacheSize) : TContainer() {
  if (!Factory) throw std::runtime_error("Invalid TContainer CacheItemClass parameter");
  CacheItemClass = std::move(Factory);
  GrowCache(InitialCacheSize);
}

TContainer::~TContainer() {
  Clear();
  // Clear has returned every factory item to Cache, so this loop deletes them together with the
  // unused ones.
  while (Cache) {
    TContainerItem* Item = Cache;
    Cache = Item->Next;
    delete Item;
  }
  delete Head;
  delete Tail;
  if (--ContainerCount == 0) FreeEnumeratorPool();
}

void TContainer::GrowCache(int Amount) {
  for (int i = 0; i < Amount; ++i) {
    TContainerItem* Item = CacheItemClass();
    Item->Cached = true;
    Item->Next = Cache;
    Cache = Item;
  }
  CacheSize += Amount;
}

// ipSorted inserts before the first node whose IsBefore(Item) is false. With the default IsBefore
// that is the first node, so the item goes to the front.
void TContainer::Add(TContainerItem* Item, void* Data, TInsertPosition Position) {
  if (!Item) return;
  Item->Added(this, Data);
  ++Count;
  TContainerItem* After = Head;
  if (Position == ipLast) {
    After = Tail->Prev;
  } else if (Position == ipSorted) {
    TContainerItem* Node = Head->Next;
    while (Node != Tail && Node->IsBefore(Item)) Node = Node->Next;
    After = Node->Prev;
  }
  Item->Prev = After;
  Item->Next = After->Next;
  After->Next->Prev = Item;
  After->Next = Item;
  Item->Container = this;
}

TContainerItem* TContainer::AddNew(const std::string& Name, void* Data,
                                   TInsertPosition Position) {
  if (!CacheItemClass) return nullptr;
  // Grows by half the items made so far, at least four: CacheSize 20 adds 10.
  if (!Cache) GrowCache(std::max(CacheSize / 2, 4));
  TContainerItem* Item = Cache;
  Cache = Item->Next;
  Item->Next = nullptr;
  Item->Name = Name;
  Add(Item, Data, Position);
  return Item;
}

TContainerItem* TContainer::Find(const std::string& Name) {
  if (Name.empty()) return nullptr;
  if (LastFound && LastFound->Name == Name) return LastFound;
  LastFound = nullptr;
  for (TContainerItem* Node = Head->Next; Node != Tail; Node = Node->Next) {
    if (Node->Name == Name) {
      LastFound = Node;
      return Node;
    }
  }
  return nullptr;
}

void TContainer::Remove(TContainerItem* Item) {
  // Enumerators standing on the item step back to its Prev first; Head then means before-first.
  if (!Item || Item->Container != this) return;
  for (TContainerEnumerator* E = Enumerators; E; E = E->NextEnumerator)
    if (E->Current == Item) E->PositionOn(Item->Prev);
  if (LastFound == Item) LastFound = nullptr;
  Item->Container = nullptr;
  Item->Prev->Next = Item->Next;
  Item->Next->Prev = Item->Prev;
  --Count;
  Item->Removed(this);
  // Items added through Add keep Cached false and are deleted here, even in a cached container.
  if (CacheItemClass && Item->Cached) {
    Item->Prev = nullptr;
    Item->Next = Cache;
    Cache = Item;
  } else {
    delete Item;
  }
}

// Walks through an enumerator because Remove may delete or recycle the node the walk stands on.
void TContainer::Clear() {
  TContainerEnumerator* E = GetEnumerator();
  while (E->HasCurrent) {
    if (E->Current) Remove(E->Current);
    E->MoveNext();
  }
  E->Recycle();
}

TContainerEnumerator* TContainer::GetEnumerator() {
  if (!EnumeratorPool) MakeEnumerators(std::max(EnumeratorPoolSize / 2, 4));
  TContainerEnumerator* E = EnumeratorPool;
  EnumeratorPool = E->NextEnumerator;
  E->Container = this;
  E->PrevEnumerator = nullptr;
  E->NextEnumerator = Enumerators;
  if (Enumerators) Enumerators->PrevEnumerator = E;
  Enumerators = E;
  E->PositionOn(Head->Next);
  return E;
}
