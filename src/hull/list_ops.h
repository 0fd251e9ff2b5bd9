// The two operations on the circular doubly linked lists, written once for
// the vertex, edge and face records. The head argument is the list's head
// variable (one of the globals), updated in place.
#pragma once

// Links r in just before the head, i.e. at the end of the list order. The
// head only changes when the list was empty.
template <typename T> void ListAppend(T*& head, T* r) {
    if (head) {
        r->next = head;
        r->prev = head->prev;
        head->prev = r;
        r->prev->next = r;
    } else {
        head = r;
        r->next = r;
        r->prev = r;
    }
}

// Unlinks r, moves the head to its successor if r is the head (to NULL if r
// is the only record) and frees r. On an empty list nothing happens.
// Records come from the constructors only, which allocate them inside the
// engine's nodes; FreeRecord gives back the whole node.
template <typename T> void ListRemove(T*& head, T* r) {
    if (!head) return;
    if (head == head->next)
        head = nullptr;
    else if (r == head)
        head = head->next;
    r->next->prev = r->prev;
    r->prev->next = r->next;
    FreeRecord(r);
}

// Calls visit(r) for each record of a list, from its head in list order;
// nothing for an empty list. visit may change the records but not unlink
// them (RemoveWhere, in cleanup.cpp, removes while it walks).
template <typename T, typename Visit> void ListForEach(T* head, Visit visit) {
    if (!head) return;
    T* r = head;
    do {
        T* next = r->next;
        visit(r);
        r = next;
    } while (r != head);
}

// The first record of a list, from its head, for which found(r) holds; NULL
// when there is none.
template <typename T, typename Found> T* ListFind(T* head, Found found) {
    if (!head) return nullptr;
    T* r = head;
    do {
        if (found(r)) return r;
        r = r->next;
    } while (r != head);
    return nullptr;
}
