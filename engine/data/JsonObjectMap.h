// The member map of JSON objects: members kept in file order (so files save back unchanged) and
// found by key through a hash index once an object is large, so wide objects parse in linear time.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::data {

/// An insertion-ordered map with the interface the JSON node type needs; lookups are linear
/// for small objects and hashed for large ones.
template <class Key, class T, class IgnoredLess = void,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonObjectMap : private std::vector<std::pair<const Key, T>, Allocator> {
  using Container = std::vector<std::pair<const Key, T>, Allocator>;

 public:
  using key_type = Key;
  using mapped_type = T;
  using value_type = typename Container::value_type;
  using size_type = typename Container::size_type;
  using difference_type = typename Container::difference_type;
  using allocator_type = typename Container::allocator_type;
  using reference = typename Container::reference;
  using const_reference = typename Container::const_reference;
  using pointer = typename Container::pointer;
  using const_pointer = typename Container::const_pointer;
  using iterator = typename Container::iterator;
  using const_iterator = typename Container::const_iterator;
  using reverse_iterator = typename Container::reverse_iterator;
  using const_reverse_iterator = typename Container::const_reverse_iterator;
  using key_compare = std::equal_to<>;

  JsonObjectMap() = default;
  explicit JsonObjectMap(const Allocator& alloc) : Container(alloc) {}
  template <class It>
  JsonObjectMap(It first, It last, const Allocator& alloc = Allocator()) : Container(alloc) {
    // Goes through insert, so when a key is repeated the first entry wins.
    insert(first, last);
  }
  JsonObjectMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
      : Container(alloc) {
    insert(init.begin(), init.end());
  }
  // The index stores positions, not pointers, so a memberwise copy of the members and slots stays
  // consistent.
  JsonObjectMap(const JsonObjectMap&) = default;
  JsonObjectMap(JsonObjectMap&&) noexcept = default;
  JsonObjectMap& operator=(const JsonObjectMap&) = default;
  JsonObjectMap& operator=(JsonObjectMap&&) noexcept = default;

  using Container::begin;
  using Container::cbegin;
  using Container::cend;
  using Container::crbegin;
  using Container::crend;
  using Container::empty;
  using Container::end;
  using Container::get_allocator;
  using Container::max_size;
  using Container::rbegin;
  using Container::rend;
  using Container::size;

  /// Inserts (key, t) unless the key is present; the iterator names the member either way.
  template <class K>
  std::pair<iterator, bool> emplace(K&& key, T&& t) {
    // On a duplicate, `t` is left unmoved and the stored value is unchanged.
    if (auto it = find(key); it != end()) return {it, false};
    Container::emplace_back(std::forward<K>(key), std::move(t));
    // Runs after the append, since the index reads the key from the stored member.
    Indexed(size() - 1);
    return {std::prev(end()), true};
  }

  // Adds an empty value when the key is absent. Members live in a vector, so the reference is only
  // good until the next insertion or erase.
  template <class K>
  T& operator[](K&& key) {
    return emplace(std::forward<K>(key), T{}).first->second;
  }
  template <class K>
  const T& operator[](K&& key) const {
    // The const form can't add a member, so an absent key throws here.
    return at(std::forward<K>(key));
  }

  template <class K>
  T& at(const K& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }
  template <class K>
  const T& at(const K& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }

  template <class K>
  iterator find(const K& key) {
    // Position gives size() for an absent key, which makes this end().
    return begin() + static_cast<difference_type>(Position(key));
  }
  template <class K>
  const_iterator find(const K& key) const {
    return begin() + static_cast<difference_type>(Position(key));
  }
  template <class K>
  size_type count(const K& key) const {
    return Position(key) == size() ? 0 : 1;
  }

  // The constraint keeps iterators out of this overload. Without it, `erase(it)` with a non-const
  // iterator would match this template better than the positional overload and be treated as a
  // key.
  template <class K, std::enable_if_t<!std::is_convertible_v<const K&, const_iterator>, int> = 0>
  size_type erase(const K& key) {
    auto it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  iterator erase(const_iterator pos) { return erase(pos, std::next(pos)); }
  iterator erase(const_iterator first, const_iterator last) {
    const auto offset = first - cbegin();
    const auto removed = last - first;
    // Needed for more than speed: with an empty gap, the loop below would destroy each member and
    // then rebuild it from itself.
    if (removed == 0) return begin() + offset;
    // Keys are const, so the members after the gap are rebuilt in place.
    auto out = begin() + offset;
    // Shifts the tail down by the size of the gap. With members a b c d e and b, c erased, d and e
    // are rebuilt in the places of b and c, and the two moved-from members at the end are popped.
    for (auto in = out + removed; in != end(); ++in, ++out) {
      out->~value_type();
      new (&*out) value_type(std::move(*in));
    }
    for (difference_type i = 0; i < removed; ++i) Container::pop_back();
    // Members after the gap have new positions, so the old slots no longer hold. This also drops
    // the index when fewer than 16 members remain.
    Rebuild();
    return begin() + offset;
  }

  std::pair<iterator, bool> insert(value_type&& value) {
    // The key is const inside the pair and gets copied; only the mapped value is moved.
    return emplace(value.first, std::move(value.second));
  }
  std::pair<iterator, bool> insert(const value_type& value) {
    if (auto it = find(value.first); it != end()) return {it, false};
    Container::push_back(value);
    Indexed(size() - 1);
    return {std::prev(end()), true};
  }
  template <class It, class = std::enable_if_t<std::is_convertible_v<
                          typename std::iterator_traits<It>::iterator_category, std::input_iterator_tag>>>
  void insert(It first, It last) {
    for (; first != last; ++first) insert(*first);
  }

  void clear() noexcept {
    Container::clear();
    // Both must be emptied together, as leftover slots would point at members that no longer
    // exist.
    slots_.clear();
  }
  void swap(JsonObjectMap& other) noexcept {
    Container::swap(other);
    slots_.swap(other.slots_);
  }

  // Compares the members in order, so {"a":1,"b":2} and {"b":2,"a":1} are different. The index
  // plays no part.
  friend bool operator==(const JsonObjectMap& a, const JsonObjectMap& b) {
    return static_cast<const Container&>(a) == static_cast<const Container&>(b);
  }
  friend bool operator!=(const JsonObjectMap& a, const JsonObjectMap& b) { return !(a == b); }
  friend bool operator<(const JsonObjectMap& a, const JsonObjectMap& b) {
    return static_cast<const Container&>(a) < static_cast<const Container&>(b);
  }

 private:
  // Objects up to this size are searched member by member; larger ones through the index.
  static constexpr size_type kIndexFrom = 16;

  // Hashing a string_view gives the same result for a string, a literal or a view with the same
  // text, so lookups don't have to build a Key.
  static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

  // The member's position, or size() when absent.
  template <class K>
  size_type Position(const K& key) const {
    const std::string_view k(key);
    if (slots_.empty()) {
      for (size_type i = 0; i < size(); ++i)
        if (std::string_view(Member(i).first) == k) return i;
      return size();
    }
    // The slot count is a power of two, so the mask wraps an index around the table.
    const std::size_t mask = slots_.size() - 1;
    // Linear probing. The loop ends because at least half of the slots are always empty.
    for (std::size_t s = Hash(k) & mask;; s = (s + 1) & mask) {
      const size_type slot = slots_[s];
      // An empty slot proves the key is absent: erasing rebuilds the table, so no gaps are left in
      // a probe chain.
      if (slot == 0) return size();
      if (std::string_view(Member(slot - 1).first) == k) return slot - 1;
    }
  }

  const value_type& Member(size_type i) const { return Container::operator[](i); }

  // Records the member just appended at `pos`, growing the index at half load.
  void Indexed(size_type pos) {
    if (size() < kIndexFrom) return;
    // The index first appears at 16 members with 64 slots. The 33rd member exceeds half load (66 >
    // 64) and causes a rebuild with 256 slots.
    if (slots_.empty() || size() * 2 > slots_.size()) return Rebuild();
    Place(pos);
  }
  // Expects a key that isn't in the index yet and a table with a free slot; it checks neither.
  void Place(size_type pos) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = Hash(std::string_view(Member(pos).first)) & mask;
    while (slots_[s] != 0) s = (s + 1) & mask;
    // Stored plus one, so that position 0 can be told from an empty slot.
    slots_[s] = pos + 1;
  }
  void Rebuild() {
    slots_.clear();
    if (size() < kIndexFrom) return;
    // Doubles until there are at least four slots per member, which leaves room to grow before the
    // next rebuild: 33 members need 132, so 64 becomes 128 and then 256.
    std::size_t capacity = 64;
    while (capacity < size() * 4) capacity *= 2;
    slots_.assign(capacity, 0);
    for (size_type i = 0; i < size(); ++i) Place(i);
  }

  // Open-addressed positions + 1 (0: empty); empty while the object is small.
  std::vector<size_type> slots_;
};

}  // namespace engine::data
