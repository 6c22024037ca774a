/*
 * Hands runProgram a search tree, its hooks and the options those hooks hold.
 */
#include "bst.h"
#include "bst_operations.h"
#include "page_engine.h"
#include "program.h"

int main(int argc, char** argv) {
    trees::Bst tree;
    trees::SearchHooks hooks;
    return trees::runProgram(tree, hooks, hooks.own, argc, argv, trees::searchProgram, pageEngine);
}
