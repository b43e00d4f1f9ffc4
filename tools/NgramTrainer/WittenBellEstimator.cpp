/*
 * Smooths trigram counts into log-probabilities. One pass over all keys sums the counts into
 * unigrams, bigrams and trigram contexts; bigram contexts follow from the finished bigrams. A
 * second pass then blends upwards for each key, from unigram to bigram to trigram, each estimate
 * serving as the fallback of the next.
 */
#include "tools/NgramTrainer/WittenBellEstimator.h"

#include <cmath>
#include <vector>

namespace tessora {

namespace {

// Counts of one order's contexts: how often each was followed by anything, and by how many
// different symbols.
struct ContextTotals {
    std::vector<double> tokens;
    std::vector<double> types;

    explicit ContextTotals(std::size_t contexts) : tokens(contexts, 0.0), types(contexts, 0.0) {}

    void add(std::size_t context, double count) {
        tokens[context] += count;
        // Only continuations really seen count as types, so add() must get each context and symbol
        // pair once, with its full count.
        if (count > 0.0) types[context] += 1.0;
    }

    // Witten-Bell interpolation of what this context saw with the shorter context's estimate.
    double interpolate(std::size_t context, double count, double shorter) const {
        // An unseen context has no tokens and no types, and the formula would divide zero by zero.
        if (tokens[context] == 0.0) return shorter;
        // With 4 tokens, 2 types and a shorter estimate of 0.1, a count of 3 gives (3 + 0.2) / 6,
        // about 0.53, and a count of 0 gives about 0.03.
        return (count + types[context] * shorter) / (tokens[context] + types[context]);
    }
};

}  // namespace

std::map<std::uint32_t, double> WittenBellEstimator::logProbabilities(const TrigramCounts& counts) {
    const NgramAlphabet& alphabet = counts.alphabet();
    const std::uint32_t base = alphabet.base();

    std::vector<double> unigram(base, 0.0);
    std::vector<double> bigram(base * base, 0.0);
    ContextTotals trigramContexts(base * base);
    double total = 0.0;
    for (std::uint32_t a = 0; a < base; ++a) {
        for (std::uint32_t b = 0; b < base; ++b) {
            for (std::uint32_t c = 0; c < base; ++c) {
                const double count = counts.count(alphabet.key(a, b, c));
                unigram[c] += count;
                bigram[b * base + c] += count;
                trigramContexts.add(a * base + b, count);
                total += count;
            }
        }
    }
    // This waits until the bigram sums are complete. Adding inside the loop above would count the
    // same b, c pair as a new type for each a.
    ContextTotals bigramContexts(base);
    for (std::uint32_t b = 0; b < base; ++b) {
        for (std::uint32_t c = 0; c < base; ++c) bigramContexts.add(b, bigram[b * base + c]);
    }

    std::map<std::uint32_t, double> logProbs;
    for (std::uint32_t a = 0; a < base; ++a) {
        // The boundary stands only at the ends of a word, so it is never the middle symbol and
        // those keys are not produced.
        for (std::uint32_t b = 0; b < alphabet.size(); ++b) {
            for (std::uint32_t c = 0; c < base; ++c) {
                // Adding base to the total matches the one added to each symbol, so the estimates
                // sum to 1. With no counts at all, each English symbol gets 1/27. The result is
                // above zero, which keeps the logarithm finite.
                const double p1 = (unigram[c] + 1.0) / (total + base);
                const double p2 = bigramContexts.interpolate(b, bigram[b * base + c], p1);
                const std::uint32_t key = alphabet.key(a, b, c);
                const double p3 = trigramContexts.interpolate(a * base + b, counts.count(key), p2);
                logProbs.emplace(key, std::log(p3));
            }
        }
    }
    return logProbs;
}

}  // namespace tessora
