        .text
; Copies b bytes from (hl) to (de), counts the bytes with bit 7 set in c,
; and adds the copy to the table at ix.
start:
        im 1
        ld sp, 0xff00
        in a, (0x12)
        ld (flags), a
        ld b, 16
        ld hl, 0x4000
        ld de, 0x5000
        ld ix, table
        ld iy, (pointer)
        ld c, 0
copy:
        ld a, (hl)
        ld (de), a
        bit 7, a
        jr z, positive
        inc c
positive:
        inc hl
        inc de
        djnz copy
        push bc
        exx
        ld b, 8
sum:
        ld a, (ix+0)
        add a, (iy+1)
        ld (ix+0), a
        inc ix
        inc iy
        djnz sum
        exx
        call nz, check
        pop bc
        ld a, (bc)
        ld a, c
        and a
        ret z
        cp 9
        jr nc, many
        srl a
        ret
many:
        rst 0x38
        ex af, af'
        set 0, (ix+4)
        rl (iy-128)
        ld (pointer), iy
        jp start
check:
        ld a, (flags)
        cp (ix-1)
        ret
; Cells that the program reads and writes, which objdump would not list
; if they were zeros.
flags:
        scf
pointer:
        ccf
        ccf
table:
        daa
