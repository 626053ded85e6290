/*
 * Implements a linked list on pooled nodes, in which every insertion ends in Link and every
 * removal in Remove(Node*). A value is first put into a pooled node by NodeOf; Link then takes the
 * node over, and Remove unhooks it and returns it to the pool. The back pointer list_ marks
 * membership, and Own tests it before a node serves as a place or is removed. A node pointer must
 * not be used after its removal, because the pool may hand the node out again.
 */
#pragma once

#include <span>

#include "core/pools/ObjPool.h"
#include "engine/base/Error.h"

namespace CustomDataStruct {

template <class T>
class BetterLinkedList;

template <class T>
class BetterLinkedListNode {
public:
    T Value{};

    /// A node from the pool, in no list and with the default value.
    static std::unique_ptr<BetterLinkedListNode> Get() { return ObjPool<BetterLinkedListNode>::Get(); }
    static void Release(std::unique_ptr<BetterLinkedListNode> node) {
        // Resetting drops the value now instead of keeping it alive in the pool, and clears the
        // links for the next user.
        if (node) *node = {};
        ObjPool<BetterLinkedListNode>::Release(std::move(node));
    }

    BetterLinkedList<T>* List() const { return list_; }
    BetterLinkedListNode* Next() const { return next_; }
    BetterLinkedListNode* Previous() const { return previous_; }

private:
    friend class BetterLinkedList<T>;

    BetterLinkedList<T>* list_ = nullptr;
    BetterLinkedListNode* next_ = nullptr;
    BetterLinkedListNode* previous_ = nullptr;
};

/// A doubly linked list whose nodes come from a pool and go back to it, so that with a warm pool edits allocate
/// nothing. It owns its nodes; one of another list raises an `Error`. Each list belongs to one thread.
template <class T>
class BetterLinkedList {
public:
    using Node = BetterLinkedListNode<T>;

    /// Yields the nodes, not the values.
    struct NodeEnumerator {
        Node* node;

        Node& operator*() const { return *node; }
        // Reads the link after the loop body has run, so the body must not remove the current
        // node.
        void operator++() { node = node->Next(); }
        bool operator==(const NodeEnumerator&) const = default;
    };

    BetterLinkedList() = default;
    // A copy would hold the same raw nodes, and both destructors would release them.
    BetterLinkedList(const BetterLinkedList&) = delete;
    BetterLinkedList& operator=(const BetterLinkedList&) = delete;
    ~BetterLinkedList() { Clear(); }

    std::size_t Count() const { return count_; }
    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    NodeEnumerator begin() const { return {first_}; }
    NodeEnumerator end() const { return {nullptr}; }

    Node& AddFirst(T value) { return AddFirst(NodeOf(std::move(value))); }
    Node& AddLast(T value) { return AddLast(NodeOf(std::move(value))); }
    Node& AddAfter(Node& place, T value) { return AddAfter(place, NodeOf(std::move(value))); }
    Node& AddBefore(Node& place, T value) { return AddBefore(place, NodeOf(std::move(value))); }

    Node& AddFirst(std::unique_ptr<Node> node) { return Link(std::move(node), nullptr, first_); }
    Node& AddLast(std::unique_ptr<Node> node) { return Link(std::move(node), last_, nullptr); }
    // Own raises before Link is entered, so a foreign place leaves both lists as they were.
    Node& AddAfter(Node& place, std::unique_ptr<Node> node) { return Link(std::move(node), &Own(place), place.next_); }
    Node& AddBefore(Node& place, std::unique_ptr<Node> node) {
        return Link(std::move(node), place.previous_, &Own(place));
    }

    Node* Find(const T& value) const { return Search(first_, &Node::next_, value); }
    Node* FindLast(const T& value) const { return Search(last_, &Node::previous_, value); }
    bool Contains(const T& value) const { return Find(value) != nullptr; }

    /// Null is ignored.
    void Remove(Node* node) {
        if (!node) return;
        // Must precede the relinking, which would otherwise alter another list's neighbours.
        // Removing B from A, B, C joins A and C; removing a sole node sets first_ and last_ to
        // null.
        Own(*node);
        (node->previous_ ? node->previous_->next_ : first_) = node->next_;
        (node->next_ ? node->next_->previous_ : last_) = node->previous_;
        --count_;
        // Comes last, since Release clears the links read above.
        Node::Release(std::unique_ptr<Node>(node));
    }
    bool Remove(const T& value) {
        Node* node = Find(value);
        const bool found = node != nullptr;
        Remove(node);
        return found;
    }
    void RemoveFirst() { Remove(first_); }
    void RemoveLast() { Remove(last_); }
    void Clear() {
        while (first_) RemoveFirst();
    }

    /// Copies every value, or raises an `Error` when they do not fit.
    void CopyTo(std::span<T> array, std::size_t index) const {
        // Testing index first keeps the subtraction from wrapping. For 5 places, index 3 and 3
        // values, 3 > 2 raises before anything is copied.
        if (index > array.size() || count_ > array.size() - index)
            throw Vessa::Error("the list does not fit the array");
        for (const Node& node : *this) array[index++] = node.Value;
    }

private:
    static std::unique_ptr<Node> NodeOf(T value) {
        std::unique_ptr<Node> node = Node::Get();
        node->Value = std::move(value);
        return node;
    }

    static Node* Search(Node* node, Node* Node::*step, const T& value) {
        while (node && !(node->Value == value)) node = node->*step;
        return node;
    }

    Node& Own(Node& node) const {
        // A node in no list has a null list_ and is refused too.
        if (node.list_ != this) throw Vessa::Error("the node is not in this list");
        return node;
    }

    Node& Link(std::unique_ptr<Node> owned, Node* previous, Node* next) {
        if (!owned) throw Vessa::Error("there is no node to add");
        // From here the links alone own the node, until Remove wraps it in a unique_ptr again. In
        // an empty list both neighbours are null, so it becomes first_ and last_.
        Node* node = owned.release();
        node->list_ = this;
        node->previous_ = previous;
        node->next_ = next;
        (previous ? previous->next_ : first_) = node;
        (next ? next->previous_ : last_) = node;
        ++count_;
        return *node;
    }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    std::size_t count_ = 0;
};

}  // namespace CustomDataStruct
