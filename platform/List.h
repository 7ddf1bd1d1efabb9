// SPDX-License-Identifier: MIT
// CList<TYPE, ARG_TYPE>: the host's ordered list of values, walked by POSITION.
// A POSITION names one node; null names none. A position stays valid until its
// node is removed or the list is emptied or destroyed. Elements are held by value:
// a new node holds a default-constructed element that is then assigned from the
// argument (so TYPE needs a default constructor and an assignment).
#pragma once

#include <cstddef>

struct GeoconvListPosition;  // opaque: never defined
using POSITION = GeoconvListPosition*;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pTail); }

    // The element at pos; pos moves to the next node (null after the tail).
    TYPE& GetNext(POSITION& pos)
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->pNext);
        return n->data;
    }
    const TYPE& GetNext(POSITION& pos) const
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->pNext);
        return n->data;
    }
    TYPE& GetPrev(POSITION& pos)
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->pPrev);
        return n->data;
    }
    const TYPE& GetPrev(POSITION& pos) const
    {
        Node* n = ToNode(pos);
        pos = ToPosition(n->pPrev);
        return n->data;
    }

    TYPE& GetAt(POSITION pos) { return ToNode(pos)->data; }
    const TYPE& GetAt(POSITION pos) const { return ToNode(pos)->data; }
    TYPE& GetHead() { return m_pHead->data; }
    const TYPE& GetHead() const { return m_pHead->data; }
    TYPE& GetTail() { return m_pTail->data; }
    const TYPE& GetTail() const { return m_pTail->data; }

    POSITION AddTail(ARG_TYPE newElement)
    {
        Node* n = new Node;
        n->data = newElement;
        n->pPrev = m_pTail;
        if (m_pTail)
            m_pTail->pNext = n;
        else
            m_pHead = n;
        m_pTail = n;
        ++m_nCount;
        return ToPosition(n);
    }

    POSITION AddHead(ARG_TYPE newElement)
    {
        Node* n = new Node;
        n->data = newElement;
        n->pNext = m_pHead;
        if (m_pHead)
            m_pHead->pPrev = n;
        else
            m_pTail = n;
        m_pHead = n;
        ++m_nCount;
        return ToPosition(n);
    }

    void RemoveAt(POSITION pos)
    {
        Node* n = ToNode(pos);
        if (n->pPrev)
            n->pPrev->pNext = n->pNext;
        else
            m_pHead = n->pNext;
        if (n->pNext)
            n->pNext->pPrev = n->pPrev;
        else
            m_pTail = n->pPrev;
        delete n;
        --m_nCount;
    }

    void RemoveAll()
    {
        Node* n = m_pHead;
        while (n) {
            Node* next = n->pNext;
            delete n;
            n = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    // The position of the index-th node (0 is the head), null when out of range.
    POSITION FindIndex(int index) const
    {
        if (index < 0 || index >= m_nCount) return nullptr;
        Node* n = m_pHead;
        while (index-- > 0) n = n->pNext;
        return ToPosition(n);
    }

private:
    struct Node {
        Node* pNext = nullptr;
        Node* pPrev = nullptr;
        TYPE data{};
    };
    static POSITION ToPosition(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* ToNode(POSITION p) { return reinterpret_cast<Node*>(p); }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
};
