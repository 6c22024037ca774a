#include "bst.h"
#include "bst_operations.h"
#include "page_engine.h"
#include "program.h"

int main(int argc, char** argv) {
    trees::Bst tree;
    return trees::runProgram(tree, argc, argv, trees::searchProgram, pageEngine);
}
